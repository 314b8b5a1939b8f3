// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include "Controls.h"
#include "GraphData.h"
#include "SaveWords.h"

#include <QStandardPaths>

#include <functional>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

constexpr int DotSize = 4;
constexpr int DotCentre = DotSize / 2;
constexpr int RightPanelShift = 150;

// The colour of the component numbered label, of components in all: cyan for the first, then
// towards red in equal steps.
TColor ComponentColor(std::int32_t label, std::int32_t components)
{
    const std::int32_t step = 255 / components;
    const auto red = static_cast<std::uint8_t>((step * label) & 0xFF);
    return RGBColor(red, 255 - red, 255 - red);
}

}  // namespace

TForm1::TForm1(QWidget* Owner) : TForm(Owner)
{
    setupUi(this);
    ApplyDesignProperties(*this);
    Button1->OnClick = std::bind_front(&TForm1::Button1Click, this);
    PaintBox1->OnPaint = std::bind_front(&TForm1::PaintBox1Paint, this);
    Button2->OnClick = std::bind_front(&TForm1::Button2Click, this);
    PaintBox1->OnHint = std::bind_front(&TForm1::PaintBox1Hint, this);
    PaintBox1->OnContextPopup = std::bind_front(&TForm1::PaintBox1ContextPopup, this);
    OnKeyDown = std::bind_front(&TForm1::FormKeyDown, this);
    DrawingMenu = std::make_unique<TDrawingMenu>(
        *PaintBox1, *Chart1,
        TDrawingMenuTexts{
            .Drawing = {.Caption = QStringLiteral("Сохранить рисунок…"),
                        .Key = QKeySequence::Save,
                        .What = QStringLiteral("рисунок"),
                        .Types = PictureTypes(),
                        .Folder = QStandardPaths::PicturesLocation,
                        .Contents = {}},
            .Copy = QStringLiteral("Копировать рисунок"),
            .Saving = SaverTexts()});
    DrawingMenu->Name = QStringLiteral("граф");
    DrawingMenu->Title = QStringLiteral("Граф");
    DrawingMenu->AddSave(
        {.Caption = QStringLiteral("Сохранить данные графа…"),
         .Key = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         .What = QStringLiteral("данные графа"),
         .Types = {{QStringLiteral("Таблица CSV"), TFileFormat::Csv}, {QStringLiteral("Граф GraphML"), TFileFormat::Graphml}},
         .Folder = QStandardPaths::DocumentsLocation,
         .Contents = [this](TFileFormat format) {
             const TDataFormat data = format == TFileFormat::Graphml ? TDataFormat::Graphml : TDataFormat::Csv;
             return QByteArray::fromStdString(GraphDataFile(graph, labels.get(), data));
         }});
    DrawingMenu->AddToggle(QStringLiteral("Те же точки при изменении чисел"), [this] { return Live; },
                             [this](bool on) { Live = on; });
    Announcement = new TAnnouncement(this);
    CSpinEdit1->OnChange = std::bind_front(&TForm1::CSpinEditChange, this);
    CSpinEdit2->OnChange = std::bind_front(&TForm1::CSpinEditChange, this);

    graph.Build(0, 0);
}

void TForm1::Button1Click(TObject*)
{
    const std::int32_t n = CSpinEdit1->Value();
    const std::int32_t d = CSpinEdit2->Value();
    ShowGraph(n, [&](TGraph& shown) { shown.Build(n, d); });
}

void TForm1::CSpinEditChange(TObject*)
{
    // Before the first "OK" there is no graph to follow the numbers.
    if (!Live || !labels)
        return;
    const std::int32_t n = CSpinEdit1->Value();
    const std::int32_t d = CSpinEdit2->Value();
    // The same seed places the same first points, so the points that stay are where they were.
    ShowGraph(n, [&](TGraph& shown) { shown.Build(n, d, shown.seed); });
}

void TForm1::PresetNumbers(std::optional<std::int32_t> points, std::optional<std::int32_t> distance)
{
    if (points)
        CSpinEdit1->setValue(*points);
    if (distance)
        CSpinEdit2->setValue(*distance);
}

void TForm1::DrawNewGraph()
{
    Button1Click(Button1);
}

void TForm1::ShowGraph(std::int32_t count, const std::function<void(TGraph&)>& build)
{
    labels = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(count));
    build(graph);
    GraphShown();
}

void TForm1::GraphShown()
{
    graph.CountComponents(labels.get());
    sizes = ComponentSizes(graph, labels.get());
    const std::int32_t n = graph.count, d = graph.distance;
    DrawingMenu->Name = QStringLiteral("граф-точек-%1-расстояние-%2").arg(n).arg(d);
    DrawingMenu->Title = QStringLiteral("Граф: точек %1, расстояние %2").arg(n).arg(d);
    // What makes the drawing again: graph-components --points N --distance D --seed S.
    DrawingMenu->Texts = {{QStringLiteral("points"), QString::number(n)},
                            {QStringLiteral("distance"), QString::number(d)},
                            {QStringLiteral("seed"), QString::number(graph.seed)}};
    // Worked out here, not in painting, so that it is right whether or not the window is shown.
    const QString summary = Summary();
    PaintBox1->setAccessibleDescription(summary);
    Announcement->Say(summary.section(QLatin1Char('.'), 0, 1) + QLatin1Char('.'));
    PaintBox1->Repaint();
}

// For an assistive technology: what the drawing shows, in numbers, and which points lie in each
// component.
QString TForm1::Summary() const
{
    QString said = QStringLiteral("Точек: %1. Компонент: %2.").arg(graph.count).arg(sizes.size());
    for (std::size_t c = 0; c < sizes.size(); ++c) {
        QStringList points;
        for (std::int32_t v = 0; v < graph.count; ++v)
            if (labels[v] == static_cast<std::int32_t>(c))
                points << QString::number(v + 1);
        said += QStringLiteral(" Компонента %1: %2 %3.")
                    .arg(c + 1)
                    .arg(points.size() == 1 ? QStringLiteral("точка") : QStringLiteral("точки"), points.join(QStringLiteral(", ")));
    }
    return said;
}

// Every point whose dot lies under the cursor, in either panel, numbered from 1 for the user.
QString TForm1::PaintBox1Hint(TObject*, QPoint Where)
{
    if (!labels)
        return {};
    QString lines;
    for (std::int32_t v = 0; v < graph.count; ++v) {
        const TVertex& p = graph.vertices[v];
        const QRect left(p.x, p.y, DotSize, DotSize), right(p.x + RightPanelShift, p.y, DotSize, DotSize);
        if (!left.contains(Where) && !right.contains(Where))
            continue;
        const std::int32_t c = labels[v];
        lines += (lines.isEmpty() ? QString() : QStringLiteral("\n"))
                 + QStringLiteral("Точка %1: x = %2, y = %3; компонента %4 из %5, точек в ней: %6")
                       .arg(v + 1)
                       .arg(p.x)
                       .arg(p.y)
                       .arg(c + 1)
                       .arg(sizes.size())
                       .arg(sizes[static_cast<std::size_t>(c)]);
    }
    return lines;
}

void TForm1::PaintBox1ContextPopup(TObject*, QPoint Where)
{
    DrawingMenu->Popup(Where);
}

bool TForm1::FormKeyDown(TObject*, const QKeyEvent& Key)
{
    // A field that has the focus keeps Ctrl+C for its own text: the key reaches the window only
    // when no control took it.
    return DrawingMenu->KeyDown(Key);
}

void TForm1::Button2Click(TObject*)
{
    // Through the global window, which is this one: closing the main window ends the program.
    Form1->Close();
}

void TForm1::PaintBox1Paint(TObject*)
{
    TCanvas& canvas = *PaintBox1->Canvas();
    const std::int32_t n = graph.count;

    // Left: the bare graph in white. Every edge is drawn from both of its ends.
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clWhite;
    for (std::int32_t i = 0; i < n; ++i) {
        const TVertex& v = graph.vertices[i];
        canvas.Ellipse(v.x, v.y, v.x + DotSize, v.y + DotSize);
        for (std::int32_t j = 0; j < n; ++j) {
            if (!graph.IsAdjacent(i, j))
                continue;
            const TVertex& w = graph.vertices[j];
            canvas.MoveTo(v.x + DotCentre, v.y + DotCentre);
            canvas.LineTo(w.x + DotCentre, w.y + DotCentre);
        }
    }

    // Right: the same graph shifted, every component in its own colour. The labels are counted
    // again at every paint, into the same array, as the window always has: what they give is what
    // the last change of the graph gave, so painting changes nothing of the window's state.
    std::int32_t k = graph.CountComponents(labels.get());
    if (k == 0)
        k = 1;  // the empty graph has no component, and the colour step divides by k
    for (std::int32_t i = 0; i < n; ++i) {
        const TColor color = ComponentColor(labels[i], k);
        canvas.Brush.Color = color;
        canvas.Pen.Color = color;
        const TVertex& v = graph.vertices[i];
        const int x = v.x + RightPanelShift;
        canvas.Ellipse(x, v.y, x + DotSize, v.y + DotSize);
        for (std::int32_t j = 0; j < n; ++j) {
            if (!graph.IsAdjacent(i, j))
                continue;
            // A neighbour shares the component, so its dot is drawn again in the same colour.
            const TVertex& w = graph.vertices[j];
            const int wx = w.x + RightPanelShift;
            canvas.Ellipse(wx, w.y, wx + DotSize, w.y + DotSize);
            canvas.MoveTo(x + DotCentre, v.y + DotCentre);
            canvas.LineTo(wx + DotCentre, w.y + DotCentre);
        }
    }
}
