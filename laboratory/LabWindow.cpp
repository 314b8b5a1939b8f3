// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabWindow.h"

#include "Announce.h"
#include "Colours.h"
#include "Exception.h"
#include "FileFormat.h"
#include "Forms.h"
#include "LabDrawing.h"
#include "LabHistogram.h"
#include "LabSaving.h"
#include "LabSweep.h"
#include "Model.h"
#include "Prompts.h"
#include "SaveDialog.h"
#include "WholeFile.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

// The drawing: the square as large as the area allows, drawn again only where what it shows or its
// size changed; clicks and the keys that move through the points and the components.
class TLabCanvas : public QWidget {
public:
    explicit TLabCanvas(TLabWindow& window) : QWidget(&window), window(window)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(300, 300);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAccessibleName(QStringLiteral("Рисунок графа"));
        setAccessibleDescription(QStringLiteral("Щелчок по точке или стрелки выделяют компоненту, Esc снимает выделение"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        window.Paint(painter, rect());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        setFocus(Qt::MouseFocusReason);
        window.ClickAt(event->position());
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Left:
            return window.StepPoint(-1);
        case Qt::Key_Right:
            return window.StepPoint(1);
        case Qt::Key_Up:
            return window.StepComponent(1);
        case Qt::Key_Down:
            return window.StepComponent(-1);
        default:
            QWidget::keyPressEvent(event);
        }
    }

private:
    TLabWindow& window;
};

namespace {

// A slider and a field that move together over minimum .. maximum.
std::pair<QSlider*, QSpinBox*> NumberControl(QWidget* owner, int minimum, int maximum, const QString& name)
{
    auto* slider = new QSlider(Qt::Horizontal, owner);
    auto* field = new QSpinBox(owner);
    slider->setRange(minimum, maximum);
    field->setRange(minimum, maximum);
    slider->setAccessibleName(name);
    field->setAccessibleName(name);
    QObject::connect(slider, &QSlider::valueChanged, field, &QSpinBox::setValue);
    QObject::connect(field, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    return {slider, field};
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
    std::tie(pointsSlider, pointsField) = NumberControl(this, 1, MaxPointsBeyondWindow, QStringLiteral("Точек"));
    std::tie(distanceSlider, distanceField) = NumberControl(this, 1, LargestDistance, QStringLiteral("Расстояние"));
    seedField = new QLineEdit(this);
    seedField->setAccessibleName(QStringLiteral("Зерно"));
    seedField->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]{0,9}")), seedField));
    newPoints = new QPushButton(QStringLiteral("Новые точки"), this);
    boundaryChoice = new QComboBox(this);
    for (const TNamed<TBoundary>& names : BoundaryNames)
        boundaryChoice->addItem(QString::fromUtf8(names.shown), static_cast<int>(names.value));
    boundaryChoice->setAccessibleName(QStringLiteral("Граница"));
    normChoice = new QComboBox(this);
    // The window's own distance says so.
    for (const TNamed<TNorm>& names : NormNames)
        normChoice->addItem(QString::fromUtf8(names.shown) + (names.value == TNorm::Euclid ? QStringLiteral(", как в окне") : QString()),
                            static_cast<int>(names.value));
    normChoice->setAccessibleName(QStringLiteral("Расстояние между точками"));
    counts = new QLabel(this);
    counts->setWordWrap(true);
    counts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    selection = new QLabel(this);
    selection->setWordWrap(true);
    histogram = new TLabHistogram(this);
    canvas = new TLabCanvas(*this);
    announcement = new TAnnouncement(this);
    stepButton = new QPushButton(QStringLiteral("Шаг"), this);
    stepButton->setToolTip(QStringLiteral("Следующая пара по расстоянию; с Shift — до следующей, что соединяет две компоненты"));
    playButton = new QPushButton(QStringLiteral("Пуск"), this);
    restartButton = new QPushButton(QStringLiteral("Сначала"), this);
    speedField = new QSpinBox(this);
    speedField->setRange(1, 10000);
    speedField->setValue(50);
    speedField->setAccessibleName(QStringLiteral("Пар в секунду"));
    pairDistance = new QLabel(this);
    pairDistance->setMinimumWidth(pairDistance->fontMetrics().horizontalAdvance(QStringLiteral("пара: 100")));
    stepLabel = new QLabel(this);
    stepLabel->setWordWrap(true);
    // Room for what the steps say, so that the controls around stay where they are.
    stepLabel->setMinimumHeight(stepLabel->fontMetrics().lineSpacing() * 4);
    stepLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seedField, 1);
    seedRow->addWidget(newPoints);
    auto* form = new QFormLayout;
    const auto numberRow = [](QSlider* slider, QSpinBox* field) {
        auto* row = new QHBoxLayout;
        row->addWidget(slider, 1);
        row->addWidget(field);
        return row;
    };
    form->addRow(QStringLiteral("Точек"), numberRow(pointsSlider, pointsField));
    // While stepping, beside the slider, the distance of the pair just joined, 0 included.
    auto* distanceRow = numberRow(distanceSlider, distanceField);
    distanceRow->addWidget(pairDistance);
    form->addRow(QStringLiteral("Расстояние"), distanceRow);
    form->addRow(QStringLiteral("Зерно"), seedRow);
    form->addRow(QStringLiteral("Граница"), boundaryChoice);
    form->addRow(QStringLiteral("Расстояние между точками"), normChoice);
    // The key, in the drawing's colours.
    QString key = QStringLiteral("<span style='color:#%1'>●</span> крупнейшая компонента (красный)<br>"
                                 "<span style='color:#%2'>●</span> одинокая точка<br>")
                      .arg(LargestColour, 6, 16, QLatin1Char('0'))
                      .arg(IsolatedColour, 6, 16, QLatin1Char('0'));
    for (const std::uint32_t colour : Palette)
        key += QStringLiteral("<span style='color:#%1'>●</span>").arg(colour, 6, 16, QLatin1Char('0'));
    key += QStringLiteral(" прочие компоненты (цвета по кругу, затем ■ ▲ ◆)");
    auto* keyLabel = new QLabel(key, this);
    keyLabel->setWordWrap(true);
    // The steps: the pairs joined one at a time, in order of distance.
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(stepButton);
    stepRow->addWidget(playButton);
    stepRow->addWidget(restartButton);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(new QLabel(QStringLiteral("Пар в секунду"), this));
    speedRow->addWidget(speedField);
    speedRow->addStretch(1);
    auto* stepping = new QVBoxLayout;
    stepping->addLayout(stepRow);
    stepping->addLayout(speedRow);
    stepping->addWidget(stepLabel);
    auto* steppingBox = new QGroupBox(QStringLiteral("По одной паре"), this);
    steppingBox->setLayout(stepping);
    auto* settings = new QWidget(this);
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->addLayout(form);
    settingsLayout->addWidget(steppingBox);
    settingsLayout->addStretch(1);
    // Things to notice and to try: a question each, and a button that loads its settings.
    auto* prompts = new QWidget(this);
    auto* promptsLayout = new QVBoxLayout(prompts);
    for (std::size_t i = 0; i < Prompts.size(); ++i) {
        const TPrompt& prompt = Prompts[i];
        auto* question = new QLabel(QStringLiteral("%1. %2\nНастройки: %3 точек, расстояние %4, зерно %5, %6, %7.")
                                        .arg(i + 1)
                                        .arg(QString::fromUtf8(prompt.Question))
                                        .arg(prompt.Model.points)
                                        .arg(prompt.Distance)
                                        .arg(prompt.Model.seed)
                                        .arg(QString::fromUtf8(NamesOf(prompt.Model.geometry.boundary).shown), QString::fromUtf8(NamesOf(prompt.Model.geometry.norm).shown)),
                                    prompts);
        question->setWordWrap(true);
        auto* load = new QPushButton(QStringLiteral("Показать"), prompts);
        load->setAccessibleName(QStringLiteral("Показать задачу %1").arg(i + 1));
        connect(load, &QPushButton::clicked, this, [this, i] { LoadPrompt(i); });
        promptsLayout->addWidget(question);
        promptsLayout->addWidget(load, 0, Qt::AlignLeft);
    }
    auto* sweepHeading = new QLabel(QStringLiteral("<b>Перебор расстояний</b>"), prompts);
    promptsLayout->addWidget(sweepHeading);
    for (std::size_t i = 0; i < SweepPrompts.size(); ++i) {
        const TSweepPrompt& prompt = SweepPrompts[i];
        auto* question = new QLabel(QStringLiteral("%1. %2\nПеребор: точек %3, графов %4, зерно %5, %6, %7%8.")
                                        .arg(Prompts.size() + i + 1)
                                        .arg(QString::fromUtf8(prompt.Question))
                                        .arg(QString::fromUtf8(prompt.Sizes))
                                        .arg(prompt.Trials)
                                        .arg(prompt.Seed)
                                        .arg(QString::fromUtf8(NamesOf(prompt.Geometry.boundary).shown), QString::fromUtf8(NamesOf(prompt.Geometry.norm).shown))
                                        .arg(prompt.Scaled ? QStringLiteral(", ось в долях r_c") : QString()),
                                    prompts);
        question->setWordWrap(true);
        auto* load = new QPushButton(QStringLiteral("Показать"), prompts);
        load->setAccessibleName(QStringLiteral("Показать задачу %1").arg(Prompts.size() + i + 1));
        connect(load, &QPushButton::clicked, this, [this, i] { LoadSweepPrompt(i); });
        promptsLayout->addWidget(question);
        promptsLayout->addWidget(load, 0, Qt::AlignLeft);
    }
    promptsLayout->addStretch(1);
    auto* promptsScroll = new QScrollArea(this);
    promptsScroll->setWidget(prompts);
    promptsScroll->setWidgetResizable(true);
    promptsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sweep: its page beside, its plot where the drawing is.
    sweepView = new TSweepView(saver, this);
    sweepPage = new TLabSweep(*sweepView, this);
    auto* shown = new QStackedWidget(this);
    shown->addWidget(canvas);
    shown->addWidget(sweepView);
    pages = new QTabWidget(this);
    pages->addTab(settings, QStringLiteral("Граф"));
    pages->addTab(promptsScroll, QStringLiteral("Что заметить и что попробовать"));
    pages->addTab(sweepPage, QStringLiteral("Перебор"));
    auto* graphOnly = new QWidget(this);
    auto* graphLayout = new QVBoxLayout(graphOnly);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    graphLayout->addWidget(counts);
    graphLayout->addWidget(keyLabel);
    graphLayout->addWidget(histogram);
    graphLayout->addWidget(selection);
    auto* side = new QVBoxLayout;
    side->addWidget(pages);
    side->addWidget(graphOnly);
    side->addStretch(1);
    auto* sideWidget = new QWidget(this);
    sideWidget->setLayout(side);
    sideWidget->setMaximumWidth(420);
    auto* whole = new QHBoxLayout(this);
    whole->addWidget(shown, 1);
    whole->addWidget(sideWidget);
    resize(1140, 800);
    // On the sweep's page, its plot in place of the drawing, and the drawing's counts put away.
    connect(pages, &QTabWidget::currentChanged, this, [this, shown, graphOnly](int page) {
        const bool sweeping = pages->widget(page) == sweepPage;
        shown->setCurrentWidget(sweeping ? static_cast<QWidget*>(sweepView) : canvas);
        graphOnly->setVisible(!sweeping);
        if (sweeping) {
            sweepPage->TakeFocus();
            WidenForThePlot();
        }
    });

    const auto changed = [this] { ControlsChanged(); };
    connect(pointsField, &QSpinBox::valueChanged, this, changed);
    connect(distanceField, &QSpinBox::valueChanged, this, changed);
    connect(seedField, &QLineEdit::textEdited, this, changed);
    connect(boundaryChoice, &QComboBox::currentIndexChanged, this, changed);
    connect(normChoice, &QComboBox::currentIndexChanged, this, changed);
    connect(newPoints, &QPushButton::clicked, this, [this] { NewPoints(); });
    connect(stepButton, &QPushButton::clicked, this, [this] { Step(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(playButton, &QPushButton::clicked, this, [this] { Play(!Playing()); });
    connect(restartButton, &QPushButton::clicked, this, [this] { Restart(); });
    // Played, the steps are taken in bursts as the time owes them, the window answering between.
    playing.setInterval(15);
    connect(&playing, &QTimer::timeout, this, [this] { PlayOn(); });
    upToDate.setSingleShot(true);
    upToDate.setInterval(0);
    connect(&upToDate, &QTimer::timeout, this, [this] { BringUpToDate(); });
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
    // The pages from the keyboard: Ctrl+1, Ctrl+2, Ctrl+3.
    for (int page = 0; page < pages->count(); ++page) {
        auto* go = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + page)), this);
        connect(go, &QShortcut::activated, this, [this, page] { pages->setCurrentIndex(page); });
    }
    SetModel(model, distance);
}

TLabWindow::~TLabWindow() = default;

void TLabWindow::WidenForThePlot()
{
    // The plot at its own size beside the page, where the screen has room and the window less; once.
    if (widened || isMaximized() || isFullScreen() || !screen())
        return;
    widened = true;
    const QRect room = screen()->availableGeometry();
    const int wanted = std::min(room.width(), width() + SweepPlotSize.width() - sweepView->width());
    if (wanted > width())
        resize(wanted, height());
    if (frameGeometry().right() > room.right())
        move(std::max(room.left(), room.right() - frameGeometry().width()), y());
}

void TLabWindow::ShowSweepPage()
{
    pages->setCurrentWidget(sweepPage);
}

void TLabWindow::SetModel(const TLabModel& shown, int shownDistance)
{
    settingControls = true;
    pointsField->setValue(shown.points);
    distanceField->setValue(shownDistance);
    seedField->setText(QString::number(shown.seed));
    boundaryChoice->setCurrentIndex(boundaryChoice->findData(static_cast<int>(shown.geometry.boundary)));
    normChoice->setCurrentIndex(normChoice->findData(static_cast<int>(shown.geometry.norm)));
    settingControls = false;
    ControlsChanged();
}

void TLabWindow::ControlsChanged()
{
    if (settingControls)
        return;
    TLabModel asked = model;
    asked.points = pointsField->value();
    // A seed past the last is the last, as a field's number past its bound is its bound.
    bool number = false;
    const qulonglong seed = seedField->text().toULongLong(&number);
    if (number && seed > std::numeric_limits<unsigned>::max()) {
        asked.seed = std::numeric_limits<unsigned>::max();
        const QSignalBlocker quiet(seedField);
        seedField->setText(QString::number(asked.seed));
    } else if (number && seed >= 1) {
        asked.seed = static_cast<unsigned>(seed);
    }
    asked.geometry = {static_cast<TBoundary>(boundaryChoice->currentData().toInt()), static_cast<TNorm>(normChoice->currentData().toInt())};
    const bool pointsChanged = !pairs || asked.points != model.points || asked.seed != model.seed || asked.geometry != model.geometry;
    model = asked;
    sweepPage->SetModel(model.geometry);
    distance = distanceField->value();
    EndSteps();
    Changed(pointsChanged);
}

void TLabWindow::NewPoints()
{
    EndSteps();
    // The next seed, after the last the first.
    model.seed = model.seed == std::numeric_limits<unsigned>::max() ? 1 : model.seed + 1;
    settingControls = true;
    seedField->setText(QString::number(model.seed));
    settingControls = false;
    Changed(true);
}

void TLabWindow::Changed(bool points)
{
    if (points) {
        pairs.reset();
        highlighted = selectedPoint = -1;
    }
    Redraw();
}

void TLabWindow::Redraw()
{
    components.reset();
    drawnCurrent = countsCurrent = false;
    // The work waits for the paint and the timer, which Qt gives once the events waiting are
    // handled: a slider dragged is drawn at its last value, never behind it.
    canvas->update();
    upToDate.start();
}

const TLabPairs& TLabWindow::Pairs()
{
    if (!pairs)
        pairs = std::make_unique<TLabPairs>(model);
    return *pairs;
}

const TLabComponents& TLabWindow::Components()
{
    if (!components) {
        components = steps ? steps->Components() : ComponentsAt(Pairs(), distance);
        if (highlighted >= 0 && selectedPoint >= 0)
            highlighted = components->of[static_cast<std::size_t>(selectedPoint)];
    }
    return *components;
}

void TLabWindow::BringUpToDate()
{
    if (countsCurrent)
        return;
    countsCurrent = true;
    const TLabComponents& now = Components();
    counts->setText(CountsShown());
    histogram->Show(SizeHistogram(now), SizeBin(now.sizes[static_cast<std::size_t>(now.largest)]));
    selection->setText(SelectionShown());
    announcement->Say(CountsShown());
}

QString TLabWindow::CountsShown() const
{
    return components ? CountsText(*components) : QString();
}

QString TLabWindow::SelectionShown() const
{
    if (!components || highlighted < 0)
        return QStringLiteral("Щёлкните по точке, чтобы выделить её компоненту.");
    QStringList numbers;
    int more = 0;
    for (std::size_t v = 0; v < components->of.size(); ++v)
        if (components->of[v] == highlighted) {
            if (numbers.size() < 20)
                numbers << QString::number(v + 1);
            else
                ++more;
        }
    QString text = QStringLiteral("Компонента точки %1: %2 точек: %3")
                       .arg(selectedPoint + 1)
                       .arg(components->sizes[static_cast<std::size_t>(highlighted)])
                       .arg(numbers.join(QStringLiteral(", ")));
    if (more > 0)
        text += QStringLiteral(" и ещё %1").arg(more);
    return text;
}

QRect TLabWindow::Square(QSize pixels, qreal ratio)
{
    const int margin = static_cast<int>(std::lround(16 * ratio));
    const int side = std::max(1, std::min(pixels.width(), pixels.height()) - margin);
    return QRect((pixels.width() - side) / 2, (pixels.height() - side) / 2, side, side);
}

void TLabWindow::Paint(QPainter& painter, QRect area)
{
    const qreal ratio = canvas->devicePixelRatioF();
    const QSize pixels = (QSizeF(area.size()) * ratio).toSize();
    if (!drawnCurrent || drawn.size() != pixels) {
        drawn = QImage(pixels, QImage::Format_RGB32);
        drawn.fill(palette().color(QPalette::Window));
        std::optional<std::size_t> justJoined;
        if (steps && steps->Done() > 0)
            justJoined = steps->Done() - 1;
        const TLabScene scene{Pairs(), Components(), distance, highlighted, justJoined, steps ? steps->LastJoin() : std::nullopt};
        PaintLabDrawing(drawn, Square(pixels, ratio), scene);
        drawn.setDevicePixelRatio(ratio);
        drawnCurrent = true;
    }
    painter.drawImage(area.topLeft(), drawn);
}

void TLabWindow::ClickAt(QPointF place)
{
    // In device pixels, where the paint laid the points out.
    const qreal ratio = canvas->devicePixelRatioF();
    const QRect square = Square((QSizeF(canvas->size()) * ratio).toSize(), ratio);
    place *= ratio;
    const double cell = square.width() / static_cast<double>(GridSide);
    const std::vector<TLabPoint>& points = Pairs().Points();
    int nearest = -1;
    double best = std::max(6.0 * ratio, cell * 1.5);
    for (std::size_t v = 0; v < points.size(); ++v) {
        const double dx = square.left() + (points[v].x + 0.5) * cell - place.x(), dy = square.top() + (points[v].y + 0.5) * cell - place.y();
        if (std::hypot(dx, dy) < best) {
            best = std::hypot(dx, dy);
            nearest = static_cast<int>(v);
        }
    }
    if (nearest < 0)
        return ClearHighlight();
    Highlight(Components().of[static_cast<std::size_t>(nearest)], nearest);
}

void TLabWindow::Highlight(int component, int point)
{
    highlighted = component;
    selectedPoint = point;
    drawnCurrent = false;
    canvas->update();
    selection->setText(SelectionShown());
    announcement->Say(SelectionShown());
}

void TLabWindow::ClearHighlight()
{
    if (highlighted < 0)
        return;
    highlighted = selectedPoint = -1;
    drawnCurrent = false;
    canvas->update();
    selection->setText(SelectionShown());
}

void TLabWindow::StepPoint(int by)
{
    const int n = static_cast<int>(Pairs().Points().size());
    const int point = selectedPoint < 0 ? (by > 0 ? 0 : n - 1) : ((selectedPoint + by) % n + n) % n;
    Highlight(Components().of[static_cast<std::size_t>(point)], point);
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
    const auto first = std::find(now.of.begin(), now.of.end(), component);
    Highlight(component, static_cast<int>(first - now.of.begin()));
}

void TLabWindow::keyPressEvent(QKeyEvent* event)
{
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
            .Types = {{QStringLiteral("Рисунок PNG"), TFileFormat::Png}, {QStringLiteral("Документ PDF"), TFileFormat::Pdf}},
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

// The steps: the pairs joined one at a time, or played at a speed.

void TLabWindow::Step(bool toJoin)
{
    if (!steps) {
        steps.emplace(Pairs());
        saidOnePiece = false;
    }
    while (steps->Done() < steps->Total() && !steps->Step() && toJoin) {
    }
    StepsMoved();
}

void TLabWindow::Play(bool on)
{
    if (on) {
        if (!steps || steps->Done() == steps->Total())
            Restart();
        owed = 0;
        played.start();
        playing.start();
    } else {
        playing.stop();
    }
    playButton->setText(on ? QStringLiteral("Пауза") : QStringLiteral("Пуск"));
}

void TLabWindow::PlayOn()
{
    // The steps the time since the last owes, at the speed set, taken for at most 20 ms of work, so
    // that the window goes on answering at any speed.
    owed += played.restart() / 1000.0 * speedField->value();
    QElapsedTimer working;
    working.start();
    while (owed >= 1 && steps->Done() < steps->Total() && working.elapsed() < 20) {
        steps->Step();
        owed -= 1;
    }
    owed = std::min(owed, 1.0 * speedField->value());
    if (steps->Done() == steps->Total())
        Play(false);
    StepsMoved();
}

void TLabWindow::Restart()
{
    steps.emplace(Pairs());
    saidOnePiece = false;
    StepsMoved();
}

void TLabWindow::EndSteps()
{
    if (!steps)
        return;
    Play(false);
    steps.reset();
    stepLabel->clear();
    pairDistance->clear();
}

void TLabWindow::StepsMoved()
{
    // The slider follows the pair just joined, from the first distance on.
    if (steps->Done() > 0) {
        const int at = std::max(1, static_cast<int>(Pairs().Pairs()[steps->Done() - 1].distance));
        settingControls = true;
        distanceField->setValue(at);
        settingControls = false;
        distance = at;
    }
    Redraw();
    stepLabel->setText(StepShown());
    pairDistance->setText(steps->Done() == 0 ? QStringLiteral("пара: —")
                                             : QStringLiteral("пара: %1").arg(Pairs().Pairs()[steps->Done() - 1].distance));
    if (steps->LastJoin() && !saidOnePiece) {
        saidOnePiece = true;
        announcement->Say(StepShown());
    }
}

QString TLabWindow::StepShown() const
{
    if (!steps)
        return {};
    QString text;
    if (steps->Done() == 0) {
        text = QStringLiteral("Рёбер нет. «Шаг» соединяет ближайшую пару.");
    } else {
        const TLabPairs::TPair& pair = pairs->Pairs()[steps->Done() - 1];
        text = QStringLiteral("Пара %1 из %2: точки %3 и %4, расстояние %5.")
                   .arg(steps->Done())
                   .arg(steps->Total())
                   .arg(pair.a + 1)
                   .arg(pair.b + 1)
                   .arg(pair.distance);
    }
    if (const std::optional<std::size_t> last = steps->LastJoin()) {
        const TLabPairs::TPair& pair = pairs->Pairs()[*last];
        text += QStringLiteral(" Граф в одном куске с расстояния %1: последние две компоненты соединила пара %2 и %3.")
                    .arg(std::max(1, static_cast<int>(pair.distance)))
                    .arg(pair.a + 1)
                    .arg(pair.b + 1);
    } else if (steps->Done() == steps->Total()) {
        text += QStringLiteral(" При расстоянии %1 граф не в одном куске.").arg(LargestDistance);
    }
    return text;
}

void TLabWindow::LoadSweepPrompt(std::size_t i)
{
    const TSweepPrompt& prompt = SweepPrompts[i];
    TLabModel asked = model;
    asked.geometry = prompt.Geometry;
    SetModel(asked, distance);
    sweepPage->Stop();
    sweepPage->SetNumbers(QString::fromUtf8(prompt.Sizes), prompt.Trials, prompt.Seed);
    sweepPage->SetScaled(prompt.Scaled);
    ShowSweepPage();
    sweepPage->Start();
}

void TLabWindow::LoadPrompt(std::size_t i)
{
    SetModel(Prompts[i].Model, Prompts[i].Distance);
}

TLabWindow* OpenLaboratory(QWidget& owner, const TLabModel& model, int distance)
{
    auto* laboratory = owner.findChild<TLabWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!laboratory)
        laboratory = new TLabWindow(model, distance, &owner);
    laboratory->show();
    laboratory->raise();
    laboratory->activateWindow();
    return laboratory;
}
