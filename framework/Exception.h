// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The framework's exception, carrying a message for the user: what a handler, the picture's decoder
// or a file's writer throws, shown once by the application (in a box, or in a line without a
// window). Where a failure is answered on the spot it is not thrown: a save says in its box and
// returns false, and a platform that cannot start says its line and ends the process.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;  // UTF-8
};
