// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// The laboratory: a window beside the main one where up to 1,000 points are drawn large, the
// points, the distance, the seed, the boundary and the distance's kind set with sliders, fields
// and choices, each change redrawn at once; the counts, a key and a histogram of the components'
// sizes beside the drawing; a clicked point's component highlighted; the pairs joined one step at
// a time, or played; a page of things to notice and to try; and a page that sweeps every distance
// for many graphs of a few sizes, its plot in the drawing's place. It stores nothing.
#pragma once

#include "LabDrawing.h"
#include "LabSaving.h"
#include "SaveWords.h"
#include "Laboratory.h"

#include <QFont>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QTabWidget;
class TAnnouncement;
class TLabCanvas;
class TLabGraphPage;
class TLabHistogram;
class TLabPromptStrip;
class TLabStepsBox;
class TLabSweep;
class TSweepView;

// The window wires its pages (the graph's controls and steps, the prompts, the sweep), the drawing
// and what stands beside it, and holds the model shown.
class TLabWindow : public QWidget {
    Q_OBJECT
public:
    TLabWindow(const TLabModel& model, int distance, QWidget* owner = nullptr);
    ~TLabWindow() override;

    // What the window shows, for its owner and for tests; the state a change has left, brought up
    // to date first.
    const TLabModel& Model() const { return model; }
    int Distance() const { return distance; }
    const TLabPairs& Pairs();
    const TLabComponents& Components();
    int Highlighted() const { return highlighted; }
    QString CountsShown() const;
    QString NeighboursShown();
    QString SelectionShown() const;

    // Sets the model and the distance as the controls would.
    void SetModel(const TLabModel& model, int distance);
    // Highlights the component of the point nearest the place of the drawing (in the drawing's
    // own, logical, pixels), where one lies within a dot's reach; clears the highlight elsewhere.
    void ClickAt(QPointF place);
    void ClearHighlight();
    // The drawing's file, as "Сохранить рисунок…" writes it.
    QByteArray File(TFileFormat format);
    // Saves the drawing at path as the dialog's choice would: a PDF for a .pdf name, else a PNG;
    // whether it was saved.
    bool Save(const QString& path);

    // The steps, as "Шаг" (to the next pair beyond those joined, at first those within the
    // distance shown; with toJoin, to the next that joins two components), "До одного куска",
    // "Пуск"/"Пауза" and "Сначала" take them; whether stepping, how many pairs are joined, and
    // what the steps say.
    void Step(bool toJoin);
    void StepToOnePiece();
    void Play(bool on);
    void Restart();
    bool Stepping() const;
    bool Playing() const;
    std::size_t StepsDone() const;
    QString StepShown() const;
    // Loads prompt number i of the page of things to try; or the sweep of its sweep's prompt i,
    // the laboratory's boundary and distance set to the prompt's, and starts it.
    // Either shows the drawing's page or the sweep's, and the question in a strip above the
    // drawing, where it stays while the pupils work; for the graph's prompts «Ответ» shows the
    // answer beneath.
    void LoadPrompt(std::size_t i);
    void LoadSweepPrompt(std::size_t i);
    // The strip's words: the question, and the answer once asked for; empty where it is closed.
    QString PromptShown() const;
    void ShowAnswer();
    // The page of the sweep, and its plot, shown in place of the drawing while the page is.
    TLabSweep& SweepPage() { return *sweepPage; }
    TSweepView& SweepView() { return *sweepView; }
    void ShowSweepPage();
    // The presentation size, 1 at the desktop's: the texts, the controls, the drawing's dots and
    // lines and the histogram larger together; a step up or down (Ctrl++ and Ctrl+-), or a size,
    // refused (false) where the window would no longer fit the screen.
    double Zoom() const { return zoom; }
    void ZoomBy(int steps);
    bool ZoomTo(double zoom);
    // The window at about wanted, as far as the screen's room allows and its least size asks, and
    // inside the room.
    void FitOnScreen(QSize wanted);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* MakeSide();
    void AddShortcuts();
    void PageShown(int page);
    void ControlsChanged();
    void StepsMoved(bool onePiece);
    void EndSteps();
    void NewPoints();
    void PointsChanged();  // the model's points changed, not only the distance
    void Redraw();         // what is shown to be made again, once the events waiting are handled
    void BringUpToDate();
    void Highlight(int component, int point);
    void StepPoint(int by);
    void StepComponent(int by);
    void SaveAs();
    void ApplyZoom(double zoom);
    void Settle();
    void FitColumns();
    QSize FrameExtra() const;
    QSize LeastOnEveryPage() const;
    void KeepOnScreen();
    bool Fits() const;
    TSaveItem DrawingItem();
    TLabScene Scene();

    TSaver saver{SaverTexts()};  // the drawing's saves and the sweep's
    TLabModel model;
    int distance;
    std::unique_ptr<TLabPairs> pairs;          // null where the points changed since
    std::optional<TLabComponents> components;  // empty where anything changed since
    std::optional<std::array<double, LargestDistance + 1>> expectedNeighbours;  // the model's, empty where it changed
    int highlighted = -1, selectedPoint = -1;
    QTimer upToDate;                           // the counts brought up to date once the changes stop
    bool countsCurrent = false;

    TLabStepsBox* steps;
    TLabGraphPage* graphPage;
    TLabCanvas* canvas;
    TSweepView* sweepView;
    TLabSweep* sweepPage;
    QStackedWidget* shown;  // the drawing, or on the sweep's page its plot
    QTabWidget* pages;
    QWidget* graphOnly;     // the counts, the key, the histogram and the selection
    TLabPromptStrip* promptStrip;
    QLabel* counts;
    QLabel* neighbours;
    QLabel* selection;
    TLabHistogram* histogram;
    TAnnouncement* announcement;
    QFont baseFont;     // the desktop's, at the presentation size 1
    double zoom = 1;
};

// Opens the laboratory beside owner at the model and distance given, or raises the one open there.
TLabWindow* OpenLaboratory(QWidget& owner, const TLabModel& model, int distance);
