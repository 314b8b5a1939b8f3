// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Saving the drawing as a user does it, through Ctrl+S, the file dialog and the boxes that follow:
// the name written, the format it gets, the names refused, and a disk that runs out of room.
// The cases on a full disk need a small file system of their own, which small_fs.sh mounts and
// names in GC_SMALL_FS.
#include "Globals.h"
#include "QtTestApplication.h"
#include "ShownWindow.h"
#include "SaveDialog.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

// A flush that a test can make fail, as on a file system that cannot make the data durable: this
// fsync stands in for the C library's throughout the test program, the whole-file writer's too.
std::atomic<bool> FsyncFails{false};

// The flush fails for as long as it lives.
struct FailingFsync {
    FailingFsync() { FsyncFails = true; }
    ~FailingFsync() { FsyncFails = false; }
    FailingFsync(const FailingFsync&) = delete;
    FailingFsync& operator=(const FailingFsync&) = delete;
};

extern "C" int fsync(int fd)
{
    if (FsyncFails) {
        errno = EIO;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

// Acts on the modal windows that come up while a piece of code runs: each step takes the next
// window to come in front that is of its kind, a message box or not, a new one or the one that a
// closed box leaves in front again. (A window can show in front for a moment on its way out: the
// file dialog does, between the closing of its overwrite question and its own.) A window still
// open when the steps have run out, or a step that waits in vain, is closed after a while so that
// the test ends, and said in Failures.
class TModalScript {
public:
    struct TStep {
        bool onBox;  // acts on a message box, or on any other window
        std::function<void(QWidget*)> act;
    };

    explicit TModalScript(std::vector<TStep> steps) : steps(std::move(steps))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
        timer.start();
        deadline.start();
    }

    std::vector<std::string> Failures;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !modal->isVisible())
            modal = nullptr;
        if (modal == inFront)
            return WaitedTooLong();
        inFront = modal;
        deadline.restart();
        // The step runs from the event loop, not from here: a step that opens a window waits in a
        // loop of that window's, and Qt fires no timer again while its handler runs.
        if (modal && next < steps.size() && (qobject_cast<QMessageBox*>(modal) != nullptr) == steps[next].onBox)
            QMetaObject::invokeMethod(
                modal, [act = steps[next++].act, window = QPointer<QWidget>(modal)] { if (window) act(window); }, Qt::QueuedConnection);
    }

    void WaitedTooLong()
    {
        if (!inFront || deadline.elapsed() < 5000)
            return;
        Failures.push_back("'" + inFront->windowTitle().toStdString() + "' stayed open"
                           + (next < steps.size() ? ", and a step waited in vain" : ""));
        deadline.restart();
        inFront->close();
    }

    std::vector<TStep> steps;
    std::size_t next = 0;
    QPointer<QWidget> inFront;
    QTimer timer;
    QElapsedTimer deadline;
};

const QString PngType = QStringLiteral("Рисунок PNG (*.png)");
const QString PdfType = QStringLiteral("Документ PDF (*.pdf)");

// In the save dialog: chooses the type, types the name and presses Return.
TModalScript::TStep Type(const QString& name, const QString& type = PngType)
{
    return {false, [=](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "not the file dialog but '" << window->windowTitle().toStdString() << "'";
        dialog->selectNameFilter(type);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    }};
}

// In a message box: keeps its text and presses the button.
TModalScript::TStep Answer(QMessageBox::StandardButton button, QStringList& texts)
{
    return {true, [button, &texts](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "not a message box but '" << window->windowTitle().toStdString() << "'";
        texts << box->text();
        ASSERT_NE(box->button(button), nullptr) << "the box has no such button: " << box->text().toStdString();
        box->button(button)->click();
    }};
}

// In the save dialog: notes the folder it shows and the name it offers, then does then's step.
TModalScript::TStep Look(QString& folder, QString& name, TModalScript::TStep then)
{
    return {false, [&folder, &name, then](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "not the file dialog but '" << window->windowTitle().toStdString() << "'";
        folder = dialog->directory().absolutePath();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        name = field->text();
        then.act(window);
    }};
}

// The file dialog, whatever it shows, closed as with its Cancel button.
TModalScript::TStep Cancel()
{
    return {false, [](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "not the file dialog but '" << window->windowTitle().toStdString() << "'";
        dialog->reject();
    }};
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray PngStart("\x89PNG\r\n\x1a\n", 8);
const QByteArray PdfStart("%PDF-");
const QString CsvType = QStringLiteral("Таблица CSV (*.csv)");
const QString GraphmlType = QStringLiteral("Граф GraphML (*.graphml)");

// A file of these bytes at path, of the given mode.
void MakeFile(const QString& path, const QByteArray& bytes, mode_t mode = 0644)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
    file.close();
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
}

mode_t ModeOf(const QString& path)
{
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class Saving : public ShownWindow {
protected:
    void WhenShown() override { QTest::mouseClick(form.Button1, Qt::LeftButton); }

    // A name typed in the dialog with a type chosen, and the one file that is then written, which
    // starts with start.
    struct TNamed {
        const char* typed;
        QString type;
        const char* written;
        QByteArray start;
    };
    // Saves the drawing (Ctrl+S) or the data (the menu) under each name, each in a folder of its own.
    enum class TSaved { Drawing, Data };
    void ExpectWritten(TSaved saved, const std::vector<TNamed>& rows)
    {
        for (const TNamed& row : rows) {
            SCOPED_TRACE(row.typed);
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            const TModalScript::TStep type = Type(folder.filePath(QString::fromUtf8(row.typed)), row.type);
            if (saved == TSaved::Drawing)
                CtrlS({type});
            else
                SaveData({type});
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromUtf8(row.written)});
            EXPECT_TRUE(Contents(folder.filePath(QString::fromUtf8(row.written))).startsWith(row.start));
        }
    }

    // "OK" at these numbers.
    void Ok(int points, int distance)
    {
        form.CSpinEdit1->setValue(points);
        form.CSpinEdit2->setValue(distance);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    }

    // Presses Ctrl+S with the steps to take in the windows it opens.
    void CtrlS(std::vector<TModalScript::TStep> steps)
    {
        TModalScript script(std::move(steps));
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        for (const std::string& failure : script.Failures)
            ADD_FAILURE() << failure;
    }

    // Chooses "Сохранить данные графа…" in the drawing's menu, with the steps to take in the
    // windows it opens.
    void SaveData(std::vector<TModalScript::TStep> steps)
    {
        QAction* data = DrawingMenuItem(QStringLiteral("Сохранить данные графа…"));
        ASSERT_NE(data, nullptr) << "the menu offers no graph data";
        TModalScript script(std::move(steps));
        data->trigger();
        for (const std::string& failure : script.Failures)
            ADD_FAILURE() << failure;
    }

};

// The saved PNG is the paint box as the window shows it; the PDF's page has the PNG's physical
// size and shows the same dots in their colours when rendered.
TEST_F(Saving, SavesTheDrawingAsPngAndPdf)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    const QString png = folder.filePath(QStringLiteral("drawing.png"));
    ASSERT_TRUE(form.DrawingMenu->Save(png));
    const QRect box(form.PaintBox1->mapTo(&form, QPoint()), form.PaintBox1->size());
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), form.grab(box).toImage().convertToFormat(QImage::Format_RGB32));

    const QString pdf = folder.filePath(QStringLiteral("drawing.pdf"));
    ASSERT_TRUE(form.DrawingMenu->Save(pdf));
    // The page is the PNG's physical size, so that the two come out alike in a document: 265 x 105
    // pixels at 96 dpi are 198.75 x 78.75 points.
    EXPECT_EQ(qRound(QImage(png).dotsPerMeterX() * 0.0254), 96);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(10000)) << "pdfinfo did not run";
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("\nPage size: +198.75 x 78.75 pts\n")))) << said.toStdString();
    // Rendered at four times the size, where a dot's middle is well inside its circle.
    const QString rendered = folder.filePath(QStringLiteral("rendered"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("384"),
                                                           QStringLiteral("-singlefile"), pdf, rendered}), 0)
        << "pdftoppm could not render the PDF";
    const QImage page(rendered + QStringLiteral(".png"));
    ASSERT_EQ(page.size(), QSize(4 * 265, 4 * 105));
    const QImage shown = form.grab(box).toImage();
    for (int v = 0; v < form.graph.count; ++v) {
        SCOPED_TRACE(v);
        const TVertex& p = form.graph.vertices[v];
        for (const QPoint pixel : {QPoint(p.x + 1, p.y + 1), QPoint(p.x + 151, p.y + 1)}) {
            const QColor want = shown.pixelColor(pixel), got = page.pixelColor(4 * pixel + QPoint(2, 2));
            EXPECT_NEAR(got.red(), want.red(), 24);
            EXPECT_NEAR(got.green(), want.green(), 24);
            EXPECT_NEAR(got.blue(), want.blue(), 24);
        }
    }
}

// A path that cannot be written gives the error box with the system's reason, and no file; the
// window stays.
TEST_F(Saving, AnUnwritablePathGivesTheErrorBoxAndNoFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Under a regular file no file can be made, whoever runs the test (file modes do not stop root).
    const QString file = folder.filePath(QStringLiteral("plain"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString path = file + QStringLiteral("/drawing.png");
    QString shown;
    QTimer::singleShot(100, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    EXPECT_FALSE(form.DrawingMenu->Save(path));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Не удалось сохранить рисунок в ") + path + QStringLiteral(": ")))
        << shown.toStdString();
    EXPECT_GT(shown.size(), (QStringLiteral("Не удалось сохранить рисунок в ") + path + QStringLiteral(": ")).size())
        << "no reason given";
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(form.isVisible());
}

// The extension comes from the type chosen when the name has none; the format follows the name
// whatever its case.
TEST_F(Saving, TheNameDecidesWhatIsWritten)
{
    ExpectWritten(TSaved::Drawing, {{"plain", PngType, "plain.png", PngStart},
                                    {"plain", PdfType, "plain.pdf", PdfStart},
                                    {"trail.", PngType, "trail.png", PngStart},
                                    {"drawing.PDF", PngType, "drawing.PDF", PdfStart},
                                    {"x.Pdf", PngType, "x.Pdf", PdfStart},
                                    {"x.PNG", PdfType, "x.PNG", PngStart}});
}

// The graph's data takes its format from the name's extension in any case, as the drawing does.
TEST_F(Saving, TheDataTakesItsFormatFromTheNameInAnyCase)
{
    ExpectWritten(TSaved::Data, {{"graph.GRAPHML", CsvType, "graph.GRAPHML", "<?xml"},
                                 {"graph.GraphML", CsvType, "graph.GraphML", "<?xml"},
                                 {"points.CSV", GraphmlType, "points.CSV", "point,x,y,component,size\n"}});
}

// A file replaced keeps its mode, whoever may read it; a new one gets what the umask leaves.
TEST_F(Saving, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask)
{
    struct Row {
        const char* name;
        mode_t old;  // 0 for no file before
        mode_t umask;
        mode_t wanted;
    };
    const Row rows[] = {
        {"over a private file", 0600, 022, 0600},
        {"over an executable one", 0755, 022, 0755},
        {"a new file under umask 027", 0, 027, 0640},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("drawing.png"));
        if (row.old)
            MakeFile(path, "old", row.old);
        QStringList asked;
        std::vector<TModalScript::TStep> steps{Type(path)};
        if (row.old)
            steps.push_back(Answer(QMessageBox::Yes, asked));
        {
            const UmaskGuard mask(row.umask);
            CtrlS(std::move(steps));
        }
        EXPECT_TRUE(Contents(path).startsWith(PngStart)) << "not saved";
        EXPECT_EQ(ModeOf(path), row.wanted) << std::oct << "mode " << ModeOf(path) << ", not " << row.wanted;
    }
}

// Where the file cannot be made durable, the save fails with the system's reason in the box and
// the file it was to replace keeps its bytes.
TEST_F(Saving, AFlushThatFailsFailsTheSave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("drawing.png"));
    MakeFile(path, "the old drawing");
    QStringList said;
    {
        const FailingFsync failing;
        CtrlS({Type(path), Answer(QMessageBox::Yes, said), Answer(QMessageBox::Ok, said)});
    }
    ASSERT_EQ(said.size(), 2) << "no error box";
    EXPECT_EQ(said[1], QStringLiteral("Не удалось сохранить рисунок в %1: Input/output error").arg(path));
    EXPECT_EQ(Contents(path), "the old drawing");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("drawing.png")});
}

// A file of the user's own in a folder where they may make no file: the box says that the folder
// cannot take the temporary file of a whole replace, and what writes the file in place, and the
// file stays as it was. The test takes another user's rights to files (root passes every check)
// for as long as the save runs.
TEST_F(Saving, AFolderThatTakesNoTemporaryFileIsSaidAsSuch)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs root, and the user nobody, to save as another user";
    Ok(5, 25);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString roots = folder.filePath(QStringLiteral("roots")), path = QDir(roots).filePath(QStringLiteral("mine.png"));
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkdir(roots));
    ASSERT_EQ(chmod(QFile::encodeName(roots).constData(), 0755), 0);
    MakeFile(path, "the old drawing");
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    QStringList said;
    {
        TModalScript script({Answer(QMessageBox::Ok, said)});
        setfsuid(nobody->pw_uid);
        const bool saved = form.DrawingMenu->Save(path);
        setfsuid(0);
        EXPECT_FALSE(saved);
        for (const std::string& failure : script.Failures)
            ADD_FAILURE() << failure;
    }
    ASSERT_EQ(said.size(), 1) << "no error box";
    EXPECT_EQ(said[0], QStringLiteral("Не удалось сохранить рисунок в %1: в этой папке нельзя создать временный файл, через который файл "
                                      "заменяется целиком (Permission denied). Записать в сам файл можно из командной строки: "
                                      "%2 --points 5 --distance 25 --seed %3 --format png --output - > %1")
                           .arg(path, QCoreApplication::applicationName())
                           .arg(form.graph.seed));
    EXPECT_EQ(Contents(path), "the old drawing");
    EXPECT_EQ(QDir(roots).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mine.png")});
}

// Saving to a symbolic link replaces the file it points to and leaves the link a link, for the
// drawing and for the graph's data.
TEST_F(Saving, ALinkIsFollowed)
{
    struct Row {
        const char* link;
        const char* target;
        bool data;
        const char* start;
    };
    const Row rows[] = {
        {"drawing.png", "real.png", false, "\x89PNG"},
        {"points.csv", "real.csv", true, "point,x,y,component,size\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString link = folder.filePath(QString::fromUtf8(row.link)), target = folder.filePath(QString::fromUtf8(row.target));
        MakeFile(target, "old");
        ASSERT_TRUE(QFile::link(QString::fromUtf8(row.target), link));
        QStringList asked;
        if (row.data)
            SaveData({Type(link, CsvType), Answer(QMessageBox::Yes, asked)});
        else
            CtrlS({Type(link), Answer(QMessageBox::Yes, asked)});
        EXPECT_TRUE(Contents(target).startsWith(row.start)) << "the file linked to was not replaced";
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << "the link is no longer a link to it";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2) << "a file was left beside them";
    }
}

// The overwrite question is about the name that will be written, not the one typed.
TEST_F(Saving, ANameWithoutItsExtensionAsksBeforeReplacing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString report = folder.filePath(QStringLiteral("report.png"));
    QFile old(report);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("the old report") > 0);
    old.close();

    QStringList asked;
    CtrlS({Type(folder.filePath(QStringLiteral("report"))), Answer(QMessageBox::No, asked), Cancel()});
    ASSERT_EQ(asked.size(), 1) << "no question before replacing report.png";
    EXPECT_TRUE(asked[0].contains(QStringLiteral("report.png"))) << asked[0].toStdString();
    EXPECT_EQ(Contents(report), "the old report");

    CtrlS({Type(folder.filePath(QStringLiteral("report"))), Answer(QMessageBox::Yes, asked)});
    EXPECT_TRUE(Contents(report).startsWith(PngStart)) << "Yes did not replace report.png";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.png")});
}

// A home of the test's own, with the pictures and documents folders a Russian desktop names in
// user-dirs.dirs, for as long as it lives.
struct TRussianHome {
    TRussianHome()
    {
        const bool made = QDir(home.path()).mkpath(QStringLiteral(".config")) && QDir(home.path()).mkpath(Pictures())
                       && QDir(home.path()).mkpath(Documents());
        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        Ready = made && dirs.open(QIODevice::WriteOnly)
             && dirs.write("XDG_PICTURES_DIR=\"$HOME/\u0418\u0437\u043e\u0431\u0440\u0430\u0436\u0435\u043d\u0438\u044f\"\n"
                           "XDG_DOCUMENTS_DIR=\"$HOME/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b\"\n")
                    > 0;
    }
    QString Pictures() const { return home.filePath(QStringLiteral("Изображения")); }
    QString Documents() const { return home.filePath(QStringLiteral("Документы")); }
    QString FilePath(const QString& name) const { return home.filePath(name); }

    QTemporaryDir home;
    const EnvironmentGuard homeSet{"HOME", QFile::encodeName(home.path()).toStdString()};
    const EnvironmentGuard configSet{"XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))).toStdString()};
    bool Ready = false;
};

// The first save starts in the user's pictures folder with a name that says what was drawn; the
// next starts where the last went. The PDF names what it shows and the program that made it.
TEST_F(Saving, TheDialogStartsWherePicturesLiveThenWhereTheLastSaveWent)
{
    const TRussianHome home;
    ASSERT_TRUE(home.Ready) << "the test's home could not be made";
    Ok(20, 30);
    const QString elsewhere = home.FilePath(QStringLiteral("slides"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    QString folder, name;
    CtrlS({Look(folder, name, Type(QDir(elsewhere).filePath(QStringLiteral("graph.pdf"))))});
    EXPECT_EQ(folder, home.Pictures());
    EXPECT_EQ(name, QStringLiteral("граф-точек-20-расстояние-30.png"));
    CtrlS({Look(folder, name, Cancel())});
    EXPECT_EQ(folder, elsewhere) << "the second save does not start where the first went";

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QDir(elsewhere).filePath(QStringLiteral("graph.pdf"))});
    ASSERT_TRUE(info.waitForFinished(10000)) << "pdfinfo did not run";
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("Title: +Граф: точек 20, расстояние 30; points 20; distance 30; seed \\d+\n"))))
        << said.toStdString();
    // The program's name: "graph-components" in the program, this test's own here.
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("Creator: +") + QRegularExpression::escape(QCoreApplication::applicationName()))))
        << said.toStdString();
}

// The drawing's menu saves the graph's data too, through the save dialog with CSV and GraphML for
// its types.
TEST_F(Saving, TheMenuSavesTheGraphsData)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SaveData({Type(folder.filePath(QStringLiteral("points")), QStringLiteral("Таблица CSV (*.csv)"))});
    const QByteArray csv = Contents(folder.filePath(QStringLiteral("points.csv")));
    EXPECT_TRUE(csv.startsWith("point,x,y,component,size\n")) << csv.left(80).toStdString();
    EXPECT_EQ(csv.count('\n'), form.graph.count + 1);
}

// The data's first save starts by the same rule in the user's documents folder, with the name the
// drawing would have.
TEST_F(Saving, TheDatasFirstSaveStartsWhereDocumentsLive)
{
    const TRussianHome home;
    ASSERT_TRUE(home.Ready) << "the test's home could not be made";
    Ok(20, 30);
    QString folder, name;
    SaveData({Look(folder, name, Cancel())});
    EXPECT_EQ(folder, home.Documents());
    EXPECT_EQ(name, QStringLiteral("граф-точек-20-расстояние-30.csv"));
}

// In the live mode, text typed in a field and not yet taken in is taken in before a save's
// dialog: the name it offers, and the file saved, are of the drawing that text makes, through
// Ctrl+S and Ctrl+Shift+S alike.
TEST_F(Saving, ASaveTakesInTheTypedTextBeforeItNamesTheFile)
{
    const TRussianHome home;
    ASSERT_TRUE(home.Ready) << "the test's home could not be made";
    form.Live = true;
    Ok(5, 25);
    struct Row {
        QKeyCombination keys;
        const char* typed;
        QString offered, type;
    };
    const Row rows[] = {{Qt::CTRL | Qt::Key_S, "3", QStringLiteral("граф-точек-3-расстояние-25.png"), PngType},
                        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "7", QStringLiteral("граф-точек-7-расстояние-25.csv"), CsvType}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        form.CSpinEdit1->setFocus();
        form.CSpinEdit1->selectAll();
        QTest::keyClicks(form.CSpinEdit1, QString::fromLatin1(row.typed));
        ASSERT_NE(form.graph.count, QString::fromLatin1(row.typed).toInt()) << "the typed text was taken in before the save";
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QString shown, offered;
        TModalScript script({Look(shown, offered, Type(folder.filePath(QStringLiteral("saved")), row.type))});
        QTest::keyClick(form.CSpinEdit1, row.keys.key(), row.keys.keyboardModifiers());
        for (const std::string& failure : script.Failures)
            ADD_FAILURE() << failure;
        EXPECT_EQ(QFileInfo(offered).fileName(), row.offered);
        EXPECT_EQ(form.graph.count, QString::fromLatin1(row.typed).toInt());
        if (row.type == PngType) {
            const QImage saved(folder.filePath(QStringLiteral("saved.png")));
            EXPECT_EQ(saved.text(QStringLiteral("points")), QString::fromLatin1(row.typed));
        } else {
            EXPECT_EQ(Contents(folder.filePath(QStringLiteral("saved.csv"))).count('\n'), QString::fromLatin1(row.typed).toInt() + 1);
        }
    }
}

// Each save dialog, the drawing's and the data's, starts where the last save went, either's.
TEST_F(Saving, EachDialogStartsWhereTheLastSaveWentEithers)
{
    QTemporaryDir pictures, data;
    ASSERT_TRUE(pictures.isValid() && data.isValid());
    QString folder, name;
    CtrlS({Type(pictures.filePath(QStringLiteral("drawing.png")))});
    SaveData({Look(folder, name, Type(data.filePath(QStringLiteral("points.csv")), QStringLiteral("Таблица CSV (*.csv)")))});
    EXPECT_EQ(folder, pictures.path()) << "the data's dialog does not start where the drawing went";
    CtrlS({Look(folder, name, Cancel())});
    EXPECT_EQ(folder, data.path()) << "the drawing's dialog does not start where the data went";
}

// A name the program cannot write is refused with a box that names the types it can, and the
// dialog stays open for another name.
TEST_F(Saving, ANameOfAnotherTypeIsRefused)
{
    for (const char* name : {"pic.jpg", "vec.svg", "notes.png.txt"}) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QStringList said;
        CtrlS({Type(folder.filePath(QString::fromUtf8(name))), Answer(QMessageBox::Ok, said), Cancel()});
        ASSERT_EQ(said.size(), 1) << "no box refused the name";
        EXPECT_TRUE(said[0].contains(QStringLiteral(".png")) && said[0].contains(QStringLiteral(".pdf"))) << said[0].toStdString();
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "a file was written";
    }
}

// The root mean square difference of two pictures' colour channels, 0 to 255, with b moved by
// (dx, dy) over a; only where both have pixels.
double Rmse(const QImage& a, const QImage& b, int dx = 0, int dy = 0)
{
    double sum = 0;
    qint64 count = 0;
    for (int y = std::max(0, dy); y < std::min(a.height(), b.height() + dy); ++y)
        for (int x = std::max(0, dx); x < std::min(a.width(), b.width() + dx); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x - dx, y - dy);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                sum += d * d;
                ++count;
            }
        }
    return std::sqrt(sum / static_cast<double>(count));
}

// The PDF shows what the window shows, picture and separator at their places: compared as a
// whole with the paint box on the screen, on a drawing of three lone dots so that the picture
// is most of it.
TEST_F(Saving, ThePdfLooksLikeTheWindow)
{
    const SeedGuard seed(1'700'000'000);
    Ok(3, 1);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("drawing.pdf"));
    CtrlS({Type(pdf)});
    // At 96 dots an inch, the PNG's, a pixel of the page is a pixel of the paint box.
    const QString rendered = folder.filePath(QStringLiteral("page"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                                           QStringLiteral("-singlefile"), pdf, rendered}), 0)
        << "pdftoppm could not render the PDF";
    const QImage page = QImage(rendered + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    const QImage shown = form.grab(QRect(form.PaintBox1->mapTo(&form, QPoint()), form.PaintBox1->size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(page.size(), shown.size());
    // Measured with this drawing: the PDF against the screen 7.1 (the renderer resamples the
    // picture and smooths the dots' edges); the screen against itself moved one pixel right 11.2,
    // one down 9.5, and by the paint box's place in the window (16, 29) 17.0; a PDF whose picture
    // lay off by that place measured 27.2. The limit lies between the PDF's figure and the
    // smaller one pixel's.
    constexpr double limit = 8.3;
    const double againstScreen = Rmse(page, shown);
    EXPECT_LT(againstScreen, limit) << "the PDF differs from the window more than a picture one pixel off would";
    for (const QPoint off : {QPoint(1, 0), QPoint(0, 1)})
        EXPECT_GT(Rmse(shown, shown, off.x(), off.y()), limit) << "a picture one pixel off would pass the limit";
    std::cout << "the PDF against the screen: RMSE " << againstScreen << ", the limit " << limit << "\n";
}

// Fills the file system at folder until only about room bytes are left.
void LeaveRoom(const QString& folder, qint64 room)
{
    struct statvfs fs {};
    ASSERT_EQ(statvfs(QFile::encodeName(folder).constData(), &fs), 0);
    const qint64 free = static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
    ASSERT_GT(free, room) << "the small file system has less room than the test leaves";
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    ASSERT_EQ(filler.write(QByteArray(free - room, 'x')), free - room);
    ASSERT_TRUE(filler.flush());
}

// On a disk without room for the drawing, every save gives the box with the system's reason,
// leaves no file behind and leaves a file it was to replace as it was.
TEST_F(Saving, AFullDiskLosesNothing)
{
    const QByteArray small = qgetenv("GC_SMALL_FS");
    if (small.isEmpty())
        GTEST_SKIP() << "no small file system of the test's own: run it under small_fs.sh, which needs unshare and mount";
    const QString disk = QString::fromLocal8Bit(small);
    constexpr qint64 room = 20 * 1024;

    // What the files take where there is room: more than will be left.
    QTemporaryDir roomy;
    ASSERT_TRUE(roomy.isValid());
    for (const char* name : {"drawing.png", "drawing.pdf"}) {
        CtrlS({Type(roomy.filePath(QString::fromUtf8(name)))});
        ASSERT_GT(Contents(roomy.filePath(QString::fromUtf8(name))).size(), room) << name << " would fit in the room left";
    }
    // A good file on the small disk, saved while it had room, then the disk filled.
    const QString good = QDir(disk).filePath(QStringLiteral("good.pdf"));
    CtrlS({Type(good)});
    const QByteArray goodBytes = Contents(good);
    ASSERT_TRUE(goodBytes.startsWith(PdfStart));
    LeaveRoom(disk, room);
    const QStringList before = QDir(disk).entryList(QDir::Files | QDir::Hidden);

    struct Row {
        const char* name;
        const char* file;
        bool replaces;
    };
    const Row rows[] = {
        {"no room for a PNG", "new.png", false},
        {"no room for a PDF", "new.pdf", false},
        {"the good PDF replaced", "good.pdf", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = QDir(disk).filePath(QString::fromUtf8(row.file));
        QStringList said;
        std::vector<TModalScript::TStep> steps{Type(path)};
        if (row.replaces)
            steps.push_back(Answer(QMessageBox::Yes, said));
        steps.push_back(Answer(QMessageBox::Ok, said));
        CtrlS(std::move(steps));
        ASSERT_FALSE(said.isEmpty()) << "no error box";
        EXPECT_EQ(said.back(), QStringLiteral("Не удалось сохранить рисунок в %1: No space left on device").arg(path));
        EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), before) << "a file was left, or one went";
        EXPECT_EQ(Contents(good), goodBytes) << "the good PDF changed";
    }
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
