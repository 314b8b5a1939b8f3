// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory's page of the sweep: its sizes, trials and seed, the laboratory's boundary and
// distance between points taken when it starts, "Начать" and "Остановить", a progress bar with
// the time left, and the plot drawn in the window as the trials finish, saved from its menu.
#pragma once

#include "Saver.h"
#include "SweepPlot.h"
#include "SweepRun.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TAnnouncement;

// The plot, as large as its place allows at the plot's own proportions; its menu saves it.
class TSweepView : public QWidget {
public:
    // saver: the laboratory's, which its drawing saves through too.
    TSweepView(TSaver& saver, QWidget* owner);

    void Show(const TSweepPlot& plot);
    const std::optional<TSweepPlot>& Plot() const { return plot; }
    // "Сохранить график…" and "Сохранить таблицу…", as the menu asks for them.
    void SavePlot();
    void SaveTable();
    // The plot's file, as the first writes it; the rows as CSV, as the second does.
    QByteArray PlotFile(TFileFormat format) const;
    QByteArray TableFile() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString FileName() const;

    TSaver& saver;
    std::optional<TSweepPlot> plot;
};

class TLabSweep : public QWidget {
public:
    TLabSweep(TSweepView& view, QWidget* owner);
    ~TLabSweep() override;  // a sweep under way is stopped, and its threads joined

    // The laboratory's boundary and distance between points, for the next sweep: shown once no
    // sweep runs, the running one's shown till then.
    void SetModel(const TGeometry& next);
    // Sets the fields as the user would.
    void SetNumbers(const QString& sizes, int trials, unsigned seed);
    void SetAxis(TSweepAxis axis);
    TSweepAxis Axis() const;
    // As "Начать": false, having said why on the page, where the fields ask for no sweep.
    bool Start();
    // As "Остановить".
    void Stop();
    // Ctrl+S on the page: the plot's save, or where there is none yet, why not.
    void SavePlot();
    bool Running() const { return run != nullptr; }
    QString StatusShown() const;
    QString ProgressShown() const;
    QString ModelShown() const;
    // The keyboard's place once the page is shown: the sizes, or while a sweep runs "Остановить".
    void TakeFocus();

private:
    void MakeControls();
    void LayOut();
    void ShowModel(const TGeometry& shown);
    void Poll();
    void Finish(const TSweepRun::TState& state);
    // running: the sweep asked is under way, its rows as far as they are.
    void ShowRows(const std::vector<TSweepRow>& rows, const TSweepAsked& asked, bool running);
    std::optional<std::vector<int>> Sizes(QString& refusal) const;

    TSweepView& view;
    TGeometry model;  // the laboratory's, for the next sweep
    std::unique_ptr<TSweepRun> run;
    QTimer polling;
    QElapsedTimer started;

    QLineEdit* sizesField;
    QSpinBox* trialsField;
    QLineEdit* seedField;
    QLabel* modelLabel;
    QComboBox* axisChoice;
    QCheckBox* wholeChoice;
    QPushButton* startButton;
    QPushButton* stopButton;
    QProgressBar* progress;
    QLabel* status;
    TAnnouncement* announcement;
};
