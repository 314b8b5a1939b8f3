// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "LabSweep.h"

#include "Announce.h"
#include "Counted.h"
#include "LabDrawing.h"
#include "LabSaving.h"
#include "SaveWords.h"
#include "SeedField.h"
#include "SweepCsv.h"
#include "ThreadRoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>
#include <new>
#include <system_error>
#include <variant>

namespace {

// Whole seconds or minutes, as a clock would be read aloud.
QString TimeText(double seconds)
{
    // Never less than one second, so 0.2 is told as 1 с. From 90 on it is whole minutes, rounded:
    // 90 seconds are 1.5 and become 2 мин.
    if (seconds < 90)
        return QStringLiteral("%1 с").arg(std::max(1, static_cast<int>(std::lround(seconds))));
    return QStringLiteral("%1 мин").arg(static_cast<int>(std::lround(seconds / 60)));
}

}  // namespace

TSweepView::TSweepView(TSaver& saver, QWidget* owner) : QWidget(owner), saver(saver)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // It gives way first, the plot scaled to the room it has.
    setMinimumSize(SweepPlotSize * 0.3);
    setAccessibleName(QStringLiteral("График серии опытов"));
    setAccessibleDescription(QStringLiteral("Меню: сохранить график или таблицу"));
    setFocusPolicy(Qt::StrongFocus);
}

void TSweepView::Show(const TSweepPlot& shown)
{
    // The plot is copied and the painting only asked for, so several calls before the next
    // painting cost one drawing.
    plot = shown;
    update();
}

void TSweepView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!plot) {
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Здесь появится график: задайте размеры справа и нажмите «Начать»."));
        return;
    }
    // The smaller of the two ratios lets the whole plot fit with its proportions kept. In a view
    // as high as the plot and twice as wide the scale is 1, and half a plot's width stays empty on
    // either side.
    const double scale = std::min(width() / double(SweepPlotSize.width()), height() / double(SweepPlotSize.height()));
    // Moved before it is scaled, so that the margins are in the view's own pixels.
    painter.translate((width() - SweepPlotSize.width() * scale) / 2, (height() - SweepPlotSize.height() * scale) / 2);
    painter.scale(scale, scale);
    DrawSweepPlot(painter, *plot);
}

void TSweepView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* picture = menu.addAction(QStringLiteral("Сохранить график…"), this, [this] { SavePlot(); });
    QAction* table = menu.addAction(QStringLiteral("Сохранить таблицу…"), this, [this] { SaveTable(); });
    // Before the first sweep there is no plot, and both entries are shown but cannot be chosen.
    picture->setEnabled(plot.has_value());
    table->setEnabled(plot.has_value());
    menu.exec(event->globalPos());
}

QString TSweepView::FileName() const
{
    // The plot must be there: both callers ask first. Sizes 10 and 100 with seed 1 give
    // перебор-точек-10-100-зерно-1, to which no extension is added here.
    QStringList sizes;
    for (const auto& size : RowsBySize(plot->rows))
        sizes << QString::number(size.front().points);
    return QStringLiteral("перебор-точек-%1-зерно-%2").arg(sizes.join(QLatin1Char('-'))).arg(plot->seed);
}

QByteArray TSweepView::PlotFile(TFileFormat format) const
{
    if (!plot)
        return {};
    // A file says what it holds: the rows counted so far, not the sweep still running.
    TSweepPlot saved = *plot;
    saved.underWay.reset();
    return SweepPlotFile(saved, format);
}

QByteArray TSweepView::TableFile() const
{
    if (!plot)
        return {};
    return QByteArray::fromStdString(SweepCsvFile(plot->rows));
}

void TSweepView::SavePlot()
{
    // The contents are made when the saver calls for them, in the format it passes; the name and
    // the options that make the file again are worked out here.
    if (plot)
        saver.SaveAs(this,
                     {.Caption = QStringLiteral("Сохранить график"),
                      .Key = {},
                      .What = QStringLiteral("график"),
                      .Types = PictureTypes(),
                      .Folder = QStandardPaths::PicturesLocation,
                      .Contents = [this](TFileFormat format) { return PlotFile(format); }},
                     FileName(), SweepRemake(*plot));
}

void TSweepView::SaveTable()
{
    // CSV is the one type offered, so the contents take no notice of the format passed.
    if (plot)
        saver.SaveAs(this,
                     {.Caption = QStringLiteral("Сохранить таблицу"),
                      .Key = {},
                      .What = QStringLiteral("таблицу"),
                      .Types = {{QStringLiteral("Таблица CSV"), TFileFormat::Csv}},
                      .Folder = QStandardPaths::DocumentsLocation,
                      .Contents = [this](TFileFormat) { return TableFile(); }},
                     FileName(), SweepRemake(*plot));
}

TLabSweep::TLabSweep(TSweepView& view, QWidget* owner) : QWidget(owner), view(view)
{
    // The controls are made first, as the layout and the connections below use their pointers.
    MakeControls();
    LayOut();
    connect(startButton, &QPushButton::clicked, this, [this] { Start(); });
    // Return in a field starts, as in a dialog.
    connect(sizesField, &QLineEdit::returnPressed, this, [this] { Start(); });
    connect(seedField, &QLineEdit::returnPressed, this, [this] { Start(); });
    connect(stopButton, &QPushButton::clicked, this, [this] { Stop(); });
    // Only the axis of the plot in view changes, and its rows are drawn again without being
    // counted anew. Written as this->view because plain view would name the constructor's
    // parameter, which is not captured.
    connect(axisChoice, &QComboBox::currentIndexChanged, this, [this] {
        if (std::optional<TSweepPlot> plot = this->view.Plot()) {
            plot->axis = Axis();
            this->view.Show(*plot);
        }
    });
    // As with the axis, the rows stay. During a sweep the choice holds through the next poll too,
    // since ShowRows reads the box each time.
    connect(wholeChoice, &QCheckBox::toggled, this, [this](bool whole) {
        if (std::optional<TSweepPlot> plot = this->view.Plot()) {
            plot->wholeRange = whole;
            this->view.Show(*plot);
        }
    });
    // The plot drawn again at most ten times a second.
    polling.setInterval(100);
    connect(&polling, &QTimer::timeout, this, [this] { Poll(); });
    // Passes the model its own value, to fill the label before anyone sets another.
    SetModel(model);
}

// The fields, the choice, the buttons and what the page says.
void TLabSweep::MakeControls()
{
    sizesField = new QLineEdit(QStringLiteral("10, 100, 1000"), this);
    sizesField->setAccessibleName(QStringLiteral("Размеры графов"));
    sizesField->setToolTip(QStringLiteral("До %1 чисел точек от 1 до %2 через запятую").arg(MostPlotSizes).arg(MaxPointsBeyondWindow));
    trialsField = new QSpinBox(this);
    trialsField->setRange(1, MostTrials);
    trialsField->setValue(1000);
    trialsField->setAccessibleName(QStringLiteral("Графов на каждое расстояние"));
    seedField = NewSeedField(QStringLiteral("Зерно серии опытов"), this);
    seedField->setText(QStringLiteral("1"));
    modelLabel = new QLabel(this);
    modelLabel->setWordWrap(true);
    axisChoice = new QComboBox(this);
    axisChoice->setAccessibleName(QStringLiteral("Ось графика"));
    // Each entry carries its axis as data, so that Axis and SetAxis go by the value and the
    // entries may change places.
    axisChoice->addItem(QStringLiteral("Ось: расстояние D"), static_cast<int>(TSweepAxis::Distance));
    axisChoice->addItem(QStringLiteral("Ось: среднее число соседей"), static_cast<int>(TSweepAxis::Neighbours));
    axisChoice->addItem(QStringLiteral("Ось: радиус в долях r_c"), static_cast<int>(TSweepAxis::Scaled));
    axisChoice->setToolTip(QStringLiteral("Число соседей, которого ждёт модель, и радиус в долях r_c (при котором у N точек в среднем "
                                          "одна одинокая) ставят кривые разных размеров рядом"));
    wholeChoice = new QCheckBox(QStringLiteral("Весь диапазон расстояний"), this);
    wholeChoice->setToolTip(QStringLiteral("Без отметки ось расстояний показывает только те, где доли меняются"));
    startButton = new QPushButton(QStringLiteral("Начать"), this);
    stopButton = new QPushButton(QStringLiteral("Остановить"), this);
    stopButton->setEnabled(false);
    progress = new QProgressBar(this);
    // The bar counts in thousandths of the work: a share of 0.42 is 420.
    progress->setRange(0, 1000);
    progress->setValue(0);
    progress->setTextVisible(true);
    progress->setFormat(QString());
    progress->setAccessibleName(QStringLiteral("Ход серии опытов"));
    status = new QLabel(this);
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    announcement = new TAnnouncement(this);
}

void TLabSweep::LayOut()
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Точек"), sizesField);
    form->addRow(QStringLiteral("Графов"), trialsField);
    form->addRow(QStringLiteral("Зерно"), seedField);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(startButton);
    buttons->addWidget(stopButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* about = new QLabel(QStringLiteral("Для каждого размера и каждого расстояния от 1 до %1 строится столько графов, "
                                            "сколько задано, и считается, какая доля из них связна.").arg(LargestDistance),
                             this);
    about->setWordWrap(true);
    layout->addWidget(about);
    layout->addLayout(form);
    layout->addWidget(modelLabel);
    layout->addWidget(axisChoice);
    layout->addWidget(wholeChoice);
    layout->addLayout(buttons);
    layout->addWidget(progress);
    layout->addWidget(status);
    layout->addWidget(announcement);
    layout->addStretch(1);
}

TLabSweep::~TLabSweep() = default;

void TLabSweep::SetModel(const TGeometry& next)
{
    // A sweep under way keeps the geometry it was started with, and the label goes on telling that
    // one; the new model is kept for the next sweep, and Finish shows it.
    model = next;
    if (!run)
        ShowModel(model);
}

void TLabSweep::ShowModel(const TGeometry& shown)
{
    modelLabel->setText(QStringLiteral("Поле: %1, расстояние между точками: %2 (как на вкладке «Граф»)")
                            .arg(BoundaryText(shown.boundary), NormText(shown.norm)));
}

void TLabSweep::SetNumbers(const QString& sizes, int trials, unsigned seed)
{
    sizesField->setText(sizes);
    trialsField->setValue(trials);
    seedField->setText(QString::number(seed));
}

TSweepAxis TLabSweep::Axis() const
{
    return static_cast<TSweepAxis>(axisChoice->currentData().toInt());
}

void TLabSweep::SetAxis(TSweepAxis axis)
{
    // A change of the entry also calls the connection made in the constructor, so a plot in view
    // is drawn again on the new axis.
    axisChoice->setCurrentIndex(axisChoice->findData(static_cast<int>(axis)));
}

// Gives either the sizes, with refusal left as it was, or nothing, with refusal saying why. Start
// relies on this: it takes an empty refusal to mean that the sizes are there.
std::optional<std::vector<int>> TLabSweep::Sizes(QString& refusal) const
{
    const auto list = ReadSweepSizes(sizesField->text().toStdString());
    if (const auto* refused = std::get_if<TSizesRefusal>(&list)) {
        const QString word = QString::fromStdString(refused->word);
        // The kinds of refusal need different words: a size named twice is told by its value, an
        // empty word is a gap between commas, and anything else is quoted as it was typed.
        if (refused->kind == TSizesRefusal::TKind::Twice)
            refusal = QStringLiteral("Размер %1 назван дважды: у каждого размера одна кривая.").arg(refused->value);
        else if (word.isEmpty())
            refusal = QStringLiteral("Между запятыми нет числа точек.");
        else
            refusal = QStringLiteral("«%1» — не число точек от 1 до %2.").arg(word).arg(MaxPointsBeyondWindow);
        return std::nullopt;
    }
    const std::vector<int>& sizes = std::get<std::vector<int>>(list);
    // A list that was read well may still be empty or too long for one plot, so its length is
    // checked apart from its words.
    if (sizes.empty())
        refusal = QStringLiteral("Задайте хотя бы один размер графа.");
    else if (sizes.size() > static_cast<std::size_t>(MostPlotSizes))
        refusal = QStringLiteral("На одном графике различимы не больше %1 размеров, а задано %2.").arg(MostPlotSizes).arg(sizes.size());
    else
        return sizes;
    return std::nullopt;
}

bool TLabSweep::Start()
{
    // One sweep at a time: a second start is turned down without a word, and the sweep under way
    // is not touched.
    if (run)
        return false;
    QString refusal;
    const std::optional<std::vector<int>> sizes = Sizes(refusal);
    bool number = false;
    const qulonglong seed = seedField->text().toULongLong(&number);
    // The largest seed depends on the number of trials, so it is asked for at each start.
    const unsigned last = LastSweepSeed(trialsField->value());
    // The seed is looked at only when the sizes are good, so that its refusal does not take the
    // place of theirs. An empty field or a number too large to read leaves number false. The upper
    // bound also makes the cast to unsigned below lose nothing.
    if (sizes && (!number || seed < 1 || seed > last))
        refusal = QStringLiteral("Зерно должно быть от 1 до %1.").arg(last);
    if (!refusal.isEmpty()) {
        status->setText(refusal);
        announcement->Say(refusal);
        return false;
    }
    // If making the run throws, run stays null, and that is what tells a failed start further
    // down; the exception goes no further than this.
    try {
        // As many threads as there are CPUs, where the system's limits leave room for them beside
        // the window's painting.
        run = std::make_unique<TSweepRun>(TSweepAsked{*sizes, trialsField->value(), static_cast<unsigned>(seed), model, TakeThreads(UsableCpus())});
    } catch (const std::bad_alloc&) {
        refusal = QStringLiteral("Серия опытов не начата: не хватило памяти.");
    } catch (const std::system_error&) {
        refusal = QStringLiteral("Серия опытов не начата: система не дала запустить поток.");
    }
    // Said on the page, not in a box: where memory or threads ran short, a box may not open.
    if (!run) {
        status->setText(refusal);
        announcement->Say(refusal);
        return false;
    }
    started.start();
    startButton->setEnabled(false);
    stopButton->setEnabled(true);
    // The fields stay as they were when the sweep began, so the page goes on telling what is being
    // counted.
    for (QWidget* field : {static_cast<QWidget*>(sizesField), static_cast<QWidget*>(trialsField), static_cast<QWidget*>(seedField)})
        field->setEnabled(false);
    progress->setValue(0);
    progress->setFormat(QStringLiteral("начало"));
    // What the last sweep said is not this one's.
    status->clear();
    announcement->Clear();
    ShowModel(run->Asked().geometry);
    // With no rows yet, the sizes under way take the place of the last sweep's curves at once,
    // without waiting for the first poll.
    ShowRows({}, run->Asked(), true);
    polling.start();
    // The start button has just been disabled and can no longer hold the focus; here the keyboard
    // can stop the sweep at once.
    stopButton->setFocus(Qt::OtherFocusReason);
    return true;
}

void TLabSweep::Stop()
{
    if (!run)
        return;
    // The sweep ends at once, with each size's trials from the first as far as they are done.
    run->Stop();
    run->Wait();
    Finish(run->State());
}

void TLabSweep::Poll()
{
    if (!run)
        return;
    // One state is taken and used throughout, as the run goes on counting meanwhile: the rows, the
    // share and the number of graphs then belong together.
    const TSweepRun::TState state = run->State();
    if (state.finished)
        return Finish(state);
    ShowRows(state.rows, run->Asked(), true);
    // Widened before multiplying, so that many sizes with many trials do not overflow an int.
    const long long all = static_cast<long long>(run->Asked().sizes.size()) * run->Asked().trials;
    progress->setValue(static_cast<int>(std::lround(state.workDone * 1000)));
    const double seconds = static_cast<double>(started.elapsed()) / 1000;
    QString text = QStringLiteral("%1 из %2").arg(state.trialsDone).arg(Counted(all, Russian::Graph, TCase::Genitive));
    // The time left supposes that the work goes on at the same pace: a quarter done in 20 seconds
    // leaves 20 * 0.75 / 0.25, that is 60. It is told only after a hundredth of the work and half
    // a second, as a tiny share would make it jump about and zero cannot be divided by.
    if (state.workDone > 0.01 && seconds > 0.5)
        text += QStringLiteral(", осталось около %1").arg(TimeText(seconds * (1 - state.workDone) / state.workDone));
    progress->setFormat(text);
}

void TLabSweep::ShowRows(const std::vector<TSweepRow>& rows, const TSweepAsked& asked, bool running)
{
    // The axis and the range are read from the controls for each plot, so a choice made during a
    // sweep is not undone by the next poll.
    TSweepPlot plot{rows, asked.seed, asked.geometry, Axis(), std::nullopt, wholeChoice->isChecked()};
    if (running)
        plot.underWay = TSweepPlot::TUnderWay{asked.sizes, asked.trials};
    view.Show(plot);
}

void TLabSweep::Finish(const TSweepRun::TState& state)
{
    polling.stop();
    // Copied before the run is destroyed on the next line, as the texts below still need the sizes
    // and trials asked for.
    const TSweepAsked asked = run->Asked();
    // An empty run is what marks the page as idle for Start, Stop, Poll, SetModel and TakeFocus.
    run.reset();
    ShowModel(model);
    ShowRows(state.rows, asked, false);
    startButton->setEnabled(true);
    stopButton->setEnabled(false);
    for (QWidget* field : {static_cast<QWidget*>(sizesField), static_cast<QWidget*>(trialsField), static_cast<QWidget*>(seedField)})
        field->setEnabled(true);
    // Per size, its trials: all of them, or those from the first that were done.
    QStringList each;
    const std::vector<std::vector<TSweepRow>> sizes = RowsBySize(state.rows);
    // The rows are matched to the sizes by place. Asked for 10, 100 and 1000 points with 1000
    // trials, and stopped with 400 done for 100 points, it says all for the first, graphs 1 … 400
    // for the second and not yet begun for the third.
    for (std::size_t i = 0; i < asked.sizes.size(); ++i) {
        if (i < sizes.size() && sizes[i].front().trials == asked.trials)
            each << QStringLiteral("точек %1: все %2").arg(asked.sizes[i]).arg(Counted(asked.trials, Russian::Graph));
        else if (i < sizes.size())
            // Counted from 1, as one counts graphs aloud.
            each << QStringLiteral("точек %1: графы 1 … %2 из %3").arg(asked.sizes[i]).arg(sizes[i].front().trials).arg(asked.trials);
        else
            each << QStringLiteral("точек %1: ещё не начато").arg(asked.sizes[i]);
    }
    // Start lets no empty list of sizes through, so equal lengths mean there is a last size to
    // read; the comparison of lengths must come first.
    const bool whole = sizes.size() == asked.sizes.size() && sizes.back().front().trials == asked.trials;
    progress->setValue(whole ? 1000 : static_cast<int>(std::lround(state.workDone * 1000)));
    progress->setFormat(whole ? QStringLiteral("готово за %1").arg(TimeText(static_cast<double>(started.elapsed()) / 1000))
                              : QStringLiteral("остановлена"));
    // Where memory ran out, that is said first, on the page: a box might find no memory to open.
    const QString outOfMemory = QStringLiteral("Серия опытов прервана: не хватило памяти. На графике — то, что успело посчитаться.");
    // Comes after the bar's words are set, since it replaces them; its line goes before those of
    // the sizes.
    if (state.outOfMemory) {
        progress->setFormat(QStringLiteral("прерван: не хватило памяти"));
        each.prepend(outOfMemory);
    }
    status->setText(each.join(QLatin1Char('\n')));
    startButton->setFocus(Qt::OtherFocusReason);
    // Only the outcome is announced, in one sentence; the lines for each size are left to the
    // status, where they can be read at leisure.
    announcement->Say(state.outOfMemory ? outOfMemory : whole ? QStringLiteral("Серия опытов готова") : QStringLiteral("Серия опытов остановлена"));
}

void TLabSweep::SavePlot()
{
    // With nothing to save, the reason is both shown and announced, as a button that did nothing
    // would leave the user guessing.
    if (view.Plot()) {
        view.SavePlot();
        return;
    }
    const QString why = QStringLiteral("Сохранять пока нечего: сначала начните серию опытов.");
    status->setText(why);
    announcement->Say(why);
}

// During a sweep the sizes field is disabled and could not take the focus, so the stop button gets
// it.
void TLabSweep::TakeFocus()
{
    (run ? static_cast<QWidget*>(stopButton) : static_cast<QWidget*>(sizesField))->setFocus(Qt::OtherFocusReason);
}

QString TLabSweep::StatusShown() const
{
    return status->text();
}

QString TLabSweep::ProgressShown() const
{
    // The bar's words are put whole into its format, with the numbers already filled in, so the
    // format is the text shown.
    return progress->format();
}

QString TLabSweep::ModelShown() const
{
    return modelLabel->text();
}
