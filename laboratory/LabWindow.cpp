// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabWindow.h"

#include "Announce.h"
#include "Colours.h"
#include "Counted.h"
#include "LabCanvas.h"
#include "LabGraphPage.h"
#include "LabHistogram.h"
#include "LabPromptStrip.h"
#include "LabPrompts.h"
#include "LabSteps.h"
#include "LabSweep.h"
#include "Prompts.h"
#include "Theory.h"
#include "WrappedText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// The steps of the presentation size.
constexpr std::array Zooms{1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// The drawing's key, in its colours.
QString KeyText()
{
    QString key = QStringLiteral("<span style='color:#%1'>●</span> крупнейшая компонента (красный)<br>"
                                 "<span style='color:#%2'>●</span> одинокая точка<br>")
                      .arg(LargestColour, 6, 16, QLatin1Char('0'))
                      .arg(IsolatedColour, 6, 16, QLatin1Char('0'));
    for (const std::uint32_t colour : Palette)
        key += QStringLiteral("<span style='color:#%1'>●</span>").arg(colour, 6, 16, QLatin1Char('0'));
    return key + QStringLiteral(" прочие компоненты (цвета по кругу, затем ■ ▲ ◆)<br>"
                                "◎ несколько точек в одном месте: по кольцу на каждую сверх первой");
}

}  // namespace

TLabWindow::TLabWindow(const TLabModel& start, int startDistance, QWidget* owner)
    : QWidget(owner, Qt::Window), model(start), distance(startDistance)
{
    setWindowTitle(QStringLiteral("Лаборатория: связные компоненты случайного графа"));
    // The desktop's font, not the main window's design.
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // Closed, it is gone: the next one opens anew.
    setAttribute(Qt::WA_DeleteOnClose);
    steps = new TLabStepsBox([this]() -> const TLabPairs& { return Pairs(); }, [this] { return distance; }, this);
    graphPage = new TLabGraphPage(steps, this);
    auto* promptsPage = new TLabPromptsPage(this);
    canvas = new TLabCanvas([this] { return Scene(); }, this);
    announcement = new TAnnouncement(this);
    // The sweep: its page beside, its plot where the drawing is.
    sweepView = new TSweepView(saver, this);
    sweepPage = new TLabSweep(*sweepView, this);
    shown = new QStackedWidget(this);
    shown->addWidget(canvas);
    shown->addWidget(sweepView);
    pages = new QTabWidget(this);
    pages->addTab(graphPage, QStringLiteral("Граф"));
    pages->addTab(promptsPage, QStringLiteral("Задачи"));
    pages->addTab(sweepPage, QStringLiteral("Серия опытов"));
    // Every tab in view, none hidden behind a scroll.
    pages->setUsesScrollButtons(false);
    pages->setElideMode(Qt::ElideNone);
    // Three columns, which fit a projector's wide screen: the drawing, the pages, and what the
    // drawing shows in words and numbers; on the sweep's page the plot takes the third's room too.
    // Across the top, a prompt's question while the pupils work on it.
    auto* columns = new QHBoxLayout;
    columns->addWidget(shown, 1);
    columns->addWidget(pages);
    columns->addWidget(MakeSide());
    auto* whole = new QVBoxLayout(this);
    promptStrip = new TLabPromptStrip(this);
    connect(promptStrip, &TLabPromptStrip::grown, this, &TLabWindow::KeepOnScreen);
    connect(promptStrip, &TLabPromptStrip::said, announcement, &TAnnouncement::Say);
    whole->addWidget(promptStrip);
    whole->addLayout(columns, 1);
    baseFont = font();

    connect(pages, &QTabWidget::currentChanged, this, &TLabWindow::PageShown);
    connect(graphPage, &TLabGraphPage::changed, this, &TLabWindow::ControlsChanged);
    connect(graphPage, &TLabGraphPage::newPoints, this, &TLabWindow::NewPoints);
    connect(steps, &TLabStepsBox::moved, this, &TLabWindow::StepsMoved);
    connect(promptsPage, &TLabPromptsPage::promptChosen, this, &TLabWindow::LoadPrompt);
    connect(promptsPage, &TLabPromptsPage::sweepPromptChosen, this, &TLabWindow::LoadSweepPrompt);
    connect(canvas, &TLabCanvas::clicked, this, &TLabWindow::ClickAt);
    connect(canvas, &TLabCanvas::stepPoint, this, &TLabWindow::StepPoint);
    connect(canvas, &TLabCanvas::stepComponent, this, &TLabWindow::StepComponent);
    upToDate.setSingleShot(true);
    upToDate.setInterval(0);
    connect(&upToDate, &QTimer::timeout, this, [this] { BringUpToDate(); });
    AddShortcuts();
    SetModel(model, distance);
    Settle();
    FitOnScreen(QSize(1400, 860));
}

TLabWindow::~TLabWindow() = default;

void TLabWindow::KeepOnScreen()
{
    // A prompt's words above take room: the drawing gives way first, then the presentation size.
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    FitOnScreen(size());
    while (zoom > 1 && !Fits())
        ZoomBy(-1);
}

QString TLabWindow::PromptShown() const
{
    return promptStrip->Shown();
}

void TLabWindow::ShowAnswer()
{
    promptStrip->ShowAnswer();
}

// Beside the pages: what the drawing shows in words and numbers.
QWidget* TLabWindow::MakeSide()
{
    counts = new TWrappedText(this);
    neighbours = new TWrappedText(this);
    selection = new TWrappedText(this);
    histogram = new TLabHistogram(this);
    auto* counted = new QComboBox(this);
    counted->setAccessibleName(QStringLiteral("Столбцы гистограммы"));
    for (const THistogramCount each : {THistogramCount::Points, THistogramCount::Components})
        counted->addItem(TLabHistogram::Title(each), static_cast<int>(each));
    connect(counted, &QComboBox::currentIndexChanged, this,
            [this, counted] { histogram->SetCount(static_cast<THistogramCount>(counted->currentData().toInt())); });
    auto* keyLabel = new TWrappedText(this);
    keyLabel->setText(KeyText());
    graphOnly = new QWidget(this);
    auto* graphLayout = new QVBoxLayout(graphOnly);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    graphLayout->addWidget(counts);
    graphLayout->addWidget(neighbours);
    graphLayout->addWidget(keyLabel);
    graphLayout->addWidget(counted);
    graphLayout->addWidget(histogram);
    graphLayout->addWidget(selection);
    graphLayout->addStretch(1);
    return graphOnly;
}

void TLabWindow::AddShortcuts()
{
    auto* closing = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closing, &QShortcut::activated, this, &QWidget::close);
    auto* save = new QShortcut(QKeySequence::Save, this);
    // What is shown is saved: the drawing, or on the sweep's page its plot.
    connect(save, &QShortcut::activated, this, [this] {
        if (pages->currentWidget() == sweepPage)
            sweepPage->SavePlot();
        else
            SaveAs();
    });
    // The presentation size: Ctrl++, Ctrl+- and Ctrl+0, as in a browser.
    for (const auto& [keys, by] : {std::pair{QKeySequence(QKeySequence::ZoomIn), 1}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
                                   std::pair{QKeySequence(QKeySequence::ZoomOut), -1}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_0), 0}}) {
        auto* zooming = new QShortcut(keys, this);
        connect(zooming, &QShortcut::activated, this, [this, by = by] { by == 0 ? (void)ZoomTo(1) : ZoomBy(by); });
    }
    // The pages from the keyboard: Ctrl+1, Ctrl+2, Ctrl+3.
    for (int page = 0; page < pages->count(); ++page) {
        auto* go = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + page)), this);
        connect(go, &QShortcut::activated, this, [this, page] { pages->setCurrentIndex(page); });
    }
}

// On the sweep's page, its plot in place of the drawing, and the drawing's counts put away.
void TLabWindow::PageShown(int page)
{
    const bool sweeping = pages->widget(page) == sweepPage;
    shown->setCurrentWidget(sweeping ? static_cast<QWidget*>(sweepView) : canvas);
    graphOnly->setVisible(!sweeping);
    if (sweeping)
        sweepPage->TakeFocus();
}

QSize TLabWindow::FrameExtra() const
{
    // Before the window manager has framed the window, room for a title bar and borders.
    const QSize extra = frameGeometry().size() - geometry().size();
    return isVisible() && !extra.isEmpty() ? extra : QSize(16, 48);
}

bool TLabWindow::Fits() const
{
    return !screen() || QRect(QPoint(), screen()->availableGeometry().size() - FrameExtra()).contains(QRect(QPoint(), LeastOnEveryPage()));
}

bool TLabWindow::ZoomTo(double asked)
{
    const double before = zoom;
    const QSize was = size();
    ApplyZoom(asked);
    // The window grows and shrinks with what it shows, as far as the screen has room; its
    // wrapped texts take their lines at the width it then has.
    FitOnScreen((QSizeF(was) * (asked / before)).toSize());
    if (asked > before && !Fits()) {
        ApplyZoom(before);
        FitOnScreen(was);
        return false;
    }
    return true;
}

QSize TLabWindow::LeastOnEveryPage() const
{
    QSize least = minimumSizeHint();
    // The sweep's page puts the counts away.
    if (graphOnly->isHidden()) {
        const QMargins margins = layout()->contentsMargins();
        const QSize counts = graphOnly->minimumSizeHint();
        least = QSize(least.width() + layout()->spacing() + counts.width(), std::max(least.height(), counts.height() + margins.top() + margins.bottom()));
    }
    return least;
}

void TLabWindow::ZoomBy(int steps)
{
    const auto at = std::find(Zooms.begin(), Zooms.end(), zoom);
    const auto next = std::clamp<std::ptrdiff_t>(at - Zooms.begin() + steps, 0, static_cast<std::ptrdiff_t>(Zooms.size()) - 1);
    ZoomTo(Zooms[static_cast<std::size_t>(next)]);
}

void TLabWindow::ApplyZoom(double to)
{
    zoom = to;
    QFont larger = baseFont;
    if (larger.pointSizeF() > 0)
        larger.setPointSizeF(baseFont.pointSizeF() * zoom);
    else
        larger.setPixelSize(static_cast<int>(std::lround(baseFont.pixelSize() * zoom)));
    setFont(larger);
    canvas->SetZoom(zoom);
    histogram->SetZoom(zoom);
    Settle();
}

void TLabWindow::Settle()
{
    // Every layout asked again for its controls' sizes, those of the pages not shown among them,
    // whose changes reach no layout while they are hidden; again while the wrapped texts, laid
    // out at their new widths, ask for other heights.
    QSize least;
    for (int round = 0; round < 4 && least != minimumSizeHint(); ++round) {
        least = minimumSizeHint();
        for (QLayout* each : findChildren<QLayout*>())
            each->invalidate();
        layout()->invalidate();
        FitColumns();
        layout()->activate();
    }
}

void TLabWindow::FitColumns()
{
    // The pages and the counts as wide as their texts want at the font's size, the rest the
    // drawing's.
    const int character = fontMetrics().averageCharWidth();
    pages->setMaximumWidth(QWIDGETSIZE_MAX);
    pages->setMinimumWidth(0);
    graphOnly->setMaximumWidth(QWIDGETSIZE_MAX);
    pages->setMaximumWidth(std::max(pages->minimumSizeHint().width(), character * 40));
    pages->setMinimumWidth(pages->minimumSizeHint().width());
    graphOnly->setMaximumWidth(std::max(graphOnly->minimumSizeHint().width(), character * 36));
}

void TLabWindow::FitOnScreen(QSize wanted)
{
    if (!screen())
        return resize(wanted);
    const QRect room = screen()->availableGeometry();
    const QSize extra = FrameExtra();
    const QSize most = room.size() - extra;
    // Where its wrapped texts want more lines than the screen has rows, wider.
    for (int tries = 0; tries < 3 && !isMaximized() && !isFullScreen(); ++tries) {
        resize(wanted.boundedTo(most).expandedTo(minimumSizeHint()));
        Settle();
        if (minimumSizeHint().height() <= most.height() || wanted.width() >= most.width())
            break;
        wanted.setWidth(most.width());
    }
    if (!isMaximized() && !isFullScreen())
        resize(size().boundedTo(most).expandedTo(minimumSizeHint()));
    // Inside the room, its top left corner first.
    const QSize whole = size() + extra;
    const int left = std::clamp(frameGeometry().left(), room.left(), std::max(room.left(), room.right() + 1 - whole.width()));
    const int top = std::clamp(frameGeometry().top(), room.top(), std::max(room.top(), room.bottom() + 1 - whole.height()));
    if (isVisible() || left != frameGeometry().left() || top != frameGeometry().top())
        move(left, top);
}

void TLabWindow::ShowSweepPage()
{
    pages->setCurrentWidget(sweepPage);
}

void TLabWindow::SetModel(const TLabModel& shownModel, int shownDistance)
{
    graphPage->Show(shownModel, shownDistance);
    ControlsChanged();
}

void TLabWindow::ControlsChanged()
{
    const TLabModel asked = graphPage->Asked(model);
    const bool pointsChanged = !pairs || asked.points != model.points || asked.seed != model.seed || asked.geometry != model.geometry;
    model = asked;
    sweepPage->SetModel(model.geometry);
    distance = graphPage->Distance();
    EndSteps();
    if (pointsChanged)
        PointsChanged();
    Redraw();
}

void TLabWindow::NewPoints()
{
    EndSteps();
    // The next seed, after the last the first.
    model.seed = model.seed == std::numeric_limits<unsigned>::max() ? 1 : model.seed + 1;
    graphPage->ShowSeed(model.seed);
    PointsChanged();
    Redraw();
}

void TLabWindow::PointsChanged()
{
    expectedNeighbours.reset();
    pairs.reset();
    highlighted = selectedPoint = -1;
}

void TLabWindow::Redraw()
{
    components.reset();
    countsCurrent = false;
    // The work waits for the paint and the timer, which Qt gives once the events waiting are
    // handled: a slider dragged is drawn at its last value, never behind it.
    canvas->Invalidate();
    upToDate.start();
}

// The reference holds until Changed(true) drops the pairs, so it should not be kept across a
// change of the model.
const TLabPairs& TLabWindow::Pairs()
{
    if (!pairs)
        pairs = std::make_unique<TLabPairs>(model);
    return *pairs;
}

const TLabComponents& TLabWindow::Components()
{
    if (!components) {
        components = steps->Steps() ? steps->Steps()->Components() : ComponentsAt(Pairs(), distance);
        if (highlighted >= 0 && selectedPoint >= 0)
            highlighted = components->componentOf[static_cast<std::size_t>(selectedPoint)];
    }
    return *components;
}

TLabScene TLabWindow::Scene()
{
    const std::optional<TLabSteps>& stepped = steps->Steps();
    std::optional<std::size_t> justJoined;
    if (stepped && stepped->Done() > 0)
        justJoined = stepped->Done() - 1;
    return {Pairs(), Components(), distance, highlighted, justJoined, stepped ? stepped->LastJoin() : std::nullopt};
}

void TLabWindow::BringUpToDate()
{
    if (countsCurrent)
        return;
    countsCurrent = true;
    const TLabComponents& now = Components();
    counts->setText(CountsShown());
    neighbours->setText(NeighboursShown());
    histogram->Show(now);
    selection->setText(SelectionShown());
    announcement->Say(CountsShown());
}

QString TLabWindow::CountsShown() const
{
    return components ? CountsText(*components) : QString();
}

QString TLabWindow::NeighboursShown()
{
    if (!expectedNeighbours)
        expectedNeighbours = ExpectedNeighbours(model.points, model.geometry);
    return NeighboursText(Components(), (*expectedNeighbours)[static_cast<std::size_t>(distance)]);
}

QString TLabWindow::SelectionShown() const
{
    if (!components || highlighted < 0)
        return QStringLiteral("Щёлкните по точке, чтобы выделить её компоненту.");
    QStringList numbers;
    int more = 0;
    for (std::size_t v = 0; v < components->componentOf.size(); ++v)
        if (components->componentOf[v] == highlighted) {
            if (numbers.size() < 20)
                numbers << QString::number(v + 1);
            else
                ++more;
        }
    QString text = QStringLiteral("Компонента точки %1: %2: %3")
                       .arg(selectedPoint + 1)
                       .arg(Counted(components->sizes[static_cast<std::size_t>(highlighted)], Russian::Point))
                       .arg(numbers.join(QStringLiteral(", ")));
    if (more > 0)
        text += QStringLiteral(" и ещё %1").arg(more);
    if (const QString shared = SharedPlaceText(pairs->Points(), selectedPoint); !shared.isEmpty())
        text += QStringLiteral(". ") + shared;
    return text;
}

void TLabWindow::ClickAt(QPointF place)
{
    const int nearest = canvas->PointAt(place, Pairs().Points());
    if (nearest < 0)
        return ClearHighlight();
    Highlight(Components().componentOf[static_cast<std::size_t>(nearest)], nearest);
}

void TLabWindow::Highlight(int component, int point)
{
    highlighted = component;
    selectedPoint = point;
    canvas->Invalidate();
    selection->setText(SelectionShown());
    announcement->Say(SelectionShown());
}

void TLabWindow::ClearHighlight()
{
    if (highlighted < 0)
        return;
    highlighted = selectedPoint = -1;
    canvas->Invalidate();
    selection->setText(SelectionShown());
}

void TLabWindow::StepPoint(int by)
{
    const int n = static_cast<int>(Pairs().Points().size());
    const int point = selectedPoint < 0 ? (by > 0 ? 0 : n - 1) : ((selectedPoint + by) % n + n) % n;
    Highlight(Components().componentOf[static_cast<std::size_t>(point)], point);
}

void TLabWindow::StepComponent(int by)
{
    // The components from the largest down, of one size by number; each one's first point.
    const TLabComponents& now = Components();
    std::vector<int> order(now.Count());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return now.sizes[static_cast<std::size_t>(a)] > now.sizes[static_cast<std::size_t>(b)]; });
    const auto at = std::find(order.begin(), order.end(), highlighted);
    const int count = static_cast<int>(order.size());
    const int place = at == order.end() ? 0 : ((static_cast<int>(at - order.begin()) + by) % count + count) % count;
    const int component = order[static_cast<std::size_t>(place)];
    const auto first = std::find(now.componentOf.begin(), now.componentOf.end(), component);
    Highlight(component, static_cast<int>(first - now.componentOf.begin()));
}

void TLabWindow::keyPressEvent(QKeyEvent* event)
{
    // Reached from the canvas too, as it passes on the keys it does not use.
    if (event->key() == Qt::Key_Escape)
        return ClearHighlight();
    QWidget::keyPressEvent(event);
}

QByteArray TLabWindow::File(TFileFormat format)
{
    return LabFile(Pairs(), distance, format);
}

TSaveItem TLabWindow::DrawingItem()
{
    return {.Caption = QStringLiteral("Сохранить рисунок"),
            .Key = {},
            .What = QStringLiteral("рисунок"),
            .Types = PictureTypes(),
            .Folder = QStandardPaths::PicturesLocation,
            .Contents = [this](TFileFormat format) { return File(format); }};
}

void TLabWindow::SaveAs()
{
    saver.SaveAs(this, DrawingItem(), QStringLiteral("лаборатория-точек-%1-расстояние-%2-зерно-%3").arg(model.points).arg(distance).arg(model.seed),
                 LabDrawingRemake(model, distance));
}

bool TLabWindow::Save(const QString& path)
{
    return saver.Save(DrawingItem(), path, LabDrawingRemake(model, distance));
}

// The steps, which the steps' box takes; the window follows them.

void TLabWindow::Step(bool toJoin)
{
    steps->Step(toJoin);
}

void TLabWindow::StepToOnePiece()
{
    steps->ToOnePiece();
}

void TLabWindow::Play(bool on)
{
    steps->Play(on);
}

void TLabWindow::Restart()
{
    steps->Restart();
}

bool TLabWindow::Stepping() const
{
    return steps->Steps().has_value();
}

bool TLabWindow::Playing() const
{
    return steps->Playing();
}

std::size_t TLabWindow::StepsDone() const
{
    return steps->Steps() ? steps->Steps()->Done() : 0;
}

QString TLabWindow::StepShown() const
{
    return steps->Shown();
}

void TLabWindow::EndSteps()
{
    steps->End();
    graphPage->ShowPair({});
}

void TLabWindow::StepsMoved(bool onePiece)
{
    // The slider follows the pair just joined, from the first distance on.
    const TLabSteps& stepped = *steps->Steps();
    if (stepped.Done() > 0) {
        distance = Pairs().Pairs()[stepped.Done() - 1].JoinedFrom();
        graphPage->ShowDistance(distance);
    }
    Redraw();
    graphPage->ShowPair(steps->PairShown());
    if (onePiece)
        announcement->Say(steps->Shown());
}

void TLabWindow::LoadSweepPrompt(std::size_t i)
{
    const TSweepPrompt& prompt = SweepPrompts[i];
    TLabModel asked = model;
    asked.geometry = prompt.Geometry;
    SetModel(asked, distance);
    sweepPage->Stop();
    sweepPage->SetNumbers(QString::fromUtf8(prompt.Sizes), prompt.Trials, prompt.Seed);
    sweepPage->SetAxis(prompt.Scaled ? TSweepAxis::Scaled : TSweepAxis::Distance);
    ShowSweepPage();
    promptStrip->Show(QStringLiteral("Задача %1. %2").arg(Prompts.size() + i + 1).arg(QString::fromUtf8(prompt.Question)), QString());
    sweepPage->Start();
}

void TLabWindow::LoadPrompt(std::size_t i)
{
    SetModel(Prompts[i].Model, Prompts[i].Distance);
    pages->setCurrentWidget(graphPage);
    promptStrip->Show(QStringLiteral("Задача %1. %2").arg(i + 1).arg(QString::fromUtf8(Prompts[i].Question)), PromptAnswer(i));
}

TLabWindow* OpenLaboratory(QWidget& owner, const TLabModel& model, int distance)
{
    auto* laboratory = owner.findChild<TLabWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!laboratory)
        laboratory = new TLabWindow(model, distance, &owner);
    laboratory->show();
    laboratory->FitOnScreen(laboratory->size());
    laboratory->raise();
    laboratory->activateWindow();
    return laboratory;
}
