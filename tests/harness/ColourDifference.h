// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// How far apart two screen colours look: CIEDE2000 (Sharma, Wu and Dalal 2005) between their
// CIELAB values under D65, and the colours as a protanope and a deuteranope see them, by the
// full-severity matrices of Machado, Oliveira and Fernandes (2009) applied to linear sRGB.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace colour {

struct TLab {
    double L, a, b;
};

using TLinear = std::array<double, 3>;

inline double ToLinear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline TLinear Linear(std::uint32_t rgb)
{
    return {ToLinear(static_cast<std::uint8_t>(rgb >> 16)), ToLinear(static_cast<std::uint8_t>(rgb >> 8)),
            ToLinear(static_cast<std::uint8_t>(rgb))};
}

inline TLab LabOfLinear(const TLinear& c)
{
    // sRGB's primaries to XYZ, then to CIELAB with D65's white.
    const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / 0.95047;
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline TLab Lab(std::uint32_t rgb)
{
    return LabOfLinear(Linear(rgb));
}

enum class TVision { Normal, Protanopia, Deuteranopia };

// The colour as one with that vision sees it, in CIELAB; the simulated linear values clamped to
// what a screen shows.
inline TLab Seen(std::uint32_t rgb, TVision vision)
{
    static constexpr double Protan[3][3] = {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
    static constexpr double Deutan[3][3] = {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
    const TLinear c = Linear(rgb);
    if (vision == TVision::Normal)
        return LabOfLinear(c);
    const auto& m = vision == TVision::Protanopia ? Protan : Deutan;
    TLinear seen{};
    for (int i = 0; i < 3; ++i)
        seen[static_cast<std::size_t>(i)] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return LabOfLinear(seen);
}

inline double Ciede2000(const TLab& one, const TLab& two)
{
    constexpr double Pi = 3.14159265358979323846;
    const auto degrees = [](double radians) { return radians * 180 / Pi; };
    const auto radians = [](double deg) { return deg * Pi / 180; };
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b), meanC = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(meanC, 7) / (std::pow(meanC, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, two.b);
    const auto hue = [&](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(one.b, a1), h2 = hue(two.b, a2);
    const double dL = two.L - one.L, dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));
    const double meanL = (one.L + two.L) / 2, meanCp = (cp1 + cp2) / 2;
    double meanH = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            meanH = (h1 + h2) / 2;
        else
            meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) + 0.32 * std::cos(radians(3 * meanH + 6))
                     - 0.20 * std::cos(radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(meanCp, 7) / (std::pow(meanCp, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanCp, sh = 1 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// How far apart the two look to one with that vision.
inline double Difference(std::uint32_t one, std::uint32_t two, TVision vision)
{
    return Ciede2000(Seen(one, vision), Seen(two, vision));
}

}  // namespace colour
