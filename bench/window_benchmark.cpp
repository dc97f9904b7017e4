// The editor window with a 100,000-weapon file: loading it, choosing a weapon,
// leaving a record box and saving, next to the library's own load and save;
// Check Errors opening its list, next to the command-line checker's run;
// and the grid of all weapons on that file: opening it with its first screen
// painted, sorting a number column, committing a cell and scaling a whole
// column; Resolve Conflicts opened on a merge's conflicts in that file. Prints the medians, the
// ratios and the verdicts after the runs.
//
// Four modes for scripts/window-memory.sh replace the benchmarks when given
// first: --write-file PATH writes the generated file; --memory-empty shows an
// empty window; --memory-loaded PATH shows a window with PATH loaded;
// --memory-grid PATH shows that window and its grid of all weapons.

#include "chart/chartview.h"
#include "chart/chartwindow.h"
#include "editor/editor.h"
#include "filecheck.h"
#include "kit/bytetext.h"
#include "kit/modaldialogs.h"
#include "mainwindow/fmmain.h"
#include "mappedfile.h"
#include "resolve/resolvewindow.h"
#include "smokerun.h"
#include "syncfile.h"
#include "syntheticfile.h"
#include "tablemerge.h"
#include "weapondocument.h"
#include "weaponfile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

const int Weapons = bench::Weapons();
constexpr double FrameMilliseconds = 16.0;
constexpr double LoadRatioGoal = 3.0;
constexpr double GridOpenRatioGoal = 1.0;
constexpr double CheckErrorsRatioGoal = 1.2;
constexpr double ResolveRatioGoal = 2.0;
constexpr double SortMilliseconds = 150.0;
constexpr double ScaleMilliseconds = 1000.0;
constexpr int DamageColumn = weapondata::Damage - 1;
constexpr double ChartFilteredMilliseconds = 200.0;
constexpr double ChartAllMilliseconds = 1000.0;
// About 1,000 of the synthetic weapons: their Flags run through 0 to 2047.
constexpr const char* ThousandWeapons = "Flags<=20";

// A window must never wait for an answer here; every box it shows is counted
// and fails the benchmark that caused it.
struct DialogLog {
    int messages = 0;
    QString lastMessage;
    // What the text dialog answers; nothing is Cancel.
    std::optional<QString> textAnswer;
};

class CountingDialogs : public ModalDialogs {
public:
    explicit CountingDialogs(DialogLog& log)
        : log_(log) {}

    MessageAnswer ShowMessage(MessageKind kind, const QString&, const QString& text) override {
        ++log_.messages;
        log_.lastMessage = text;
        return kind == MessageKind::Question ? MessageAnswer::Cancel : MessageAnswer::Ok;
    }
    std::optional<QString> AskText(const QString&, const QString&, const QString&) override {
        return log_.textAnswer;
    }
    std::optional<QString> AskOpenPath(QWidget*, const FileDialogSettings&) override {
        return std::nullopt;
    }
    std::optional<QString> AskSavePath(QWidget*, const FileDialogSettings&) override {
        return std::nullopt;
    }

private:
    DialogLog& log_;
};

// A shown editor window, its events processed once.
struct ShownWindow {
    DialogLog log;
    Editor editor{std::make_unique<CountingDialogs>(log)};
    TfmMain& window = editor.MainWindow();

    ShownWindow() {
        window.show();
        QCoreApplication::processEvents();
    }

    QComboBox& Selector() { return *window.findChild<QComboBox*>(QStringLiteral("cbWeapon")); }

    // The window takes the keyboard focus, as when the user clicks into it.
    void Activate() {
        window.activateWindow();
        QCoreApplication::processEvents();
    }

    void ShowPage(const char* buttonName) {
        window.sbClick(window.findChild<QAbstractButton*>(QString::fromLatin1(buttonName)));
        QCoreApplication::processEvents();
    }

    // Empty when the file loaded with every weapon in the selector.
    std::string LoadFailure(const std::string& path) {
        window.LoadConfig(path);
        QCoreApplication::processEvents();
        if (log.messages > 0)
            return "the window showed: " + ToBytes(log.lastMessage);
        if (Selector().count() != Weapons)
            return "the selector lists " + std::to_string(Selector().count()) + " weapons";
        return {};
    }
};

// Files and windows of one run; made after the application and gone before it.
struct BenchContext {
    QTemporaryDir folder;
    std::string sourcePath;
    std::string savePath;
    std::string conflictedPath;
    std::map<std::string, std::unique_ptr<ShownWindow>> windows;

    BenchContext() {
        if (!folder.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        sourcePath = ToPath(folder.filePath(QStringLiteral("weapon.dat")));
        savePath = ToPath(folder.filePath(QStringLiteral("saved.dat")));
        bench::WriteAndSync(sourcePath, bench::SyntheticWeaponFile(Weapons));
        conflictedPath = ToPath(folder.filePath(QStringLiteral("conflicted.dat")));
        bench::WriteAndSync(conflictedPath, ConflictedFile());
    }

    // The file merged with two sides that changed the Damage of every 100th
    // weapon differently: 1,000 conflicts in 100,000 weapons.
    static std::string ConflictedFile() {
        using weaponcompare::TableOfText;
        // The tables point into their texts.
        const std::string baseText = bench::SyntheticWeaponFile(Weapons);
        const std::string oursText = bench::SyntheticWeaponFile(Weapons, bench::Side::Ours);
        const std::string againstText = bench::SyntheticWeaponFile(Weapons, bench::Side::Against);
        const auto base = TableOfText(baseText);
        const auto ours = TableOfText(oursText);
        const auto against = TableOfText(againstText);
        if (!base || !ours || !against)
            throw std::runtime_error("the generated tables do not read");
        const weaponcompare::MergedTable merged =
            weaponcompare::MergeTables(*base, *ours, *against);
        const std::vector<std::string_view> lines(merged.lines.begin(), merged.lines.end());
        return weapondata::WrittenFileText(lines, "01/02/2003");
    }

    // One window per benchmark, so that interleaved runs find their own state.
    ShownWindow& Window(const std::string& name) {
        auto& window = windows[name];
        if (!window)
            window = std::make_unique<ShownWindow>();
        return *window;
    }
};

BenchContext* context = nullptr;

void LibraryLoad(benchmark::State& state) {
    // One document loaded again and again, as the window does: the previous
    // lines go only after the new ones are read, so both reuse freed memory
    // alike instead of the reference paying for fresh pages every time.
    weapondata::WeaponDocument document;
    for (auto _ : state) {
        if (document.Load(context->sourcePath) != weapondata::LoadOutcome::Loaded) {
            state.SkipWithError("the file did not load");
            break;
        }
        auto identifiers = document.ListIdentifiers();
        benchmark::DoNotOptimize(identifiers.data());
    }
}

void WindowLoad(benchmark::State& state) {
    ShownWindow& shown = context->Window("load");
    shown.Activate();
    const std::string& path = context->sourcePath;
    for (auto _ : state) {
        shown.window.LoadConfig(path);
        // Repaints wait for the next event loop pass, outside the load.
        state.PauseTiming();
        QCoreApplication::processEvents();
        const bool loaded = shown.log.messages == 0 && shown.Selector().count() == Weapons;
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the window did not load the file");
            break;
        }
    }
}

// Load File of the conflicted table until Resolve Conflicts shows its rows,
// against WindowLoad of the table without them.
void ResolveOpen(benchmark::State& state) {
    ShownWindow& shown = context->Window("resolve");
    shown.Activate();
    for (auto _ : state) {
        shown.window.LoadConfig(context->conflictedPath);
        QCoreApplication::processEvents();
        auto* resolve = shown.window.findChild<ResolveWindow*>();
        state.PauseTiming();
        const bool opened = resolve && resolve->isVisible() && shown.log.messages == 0;
        if (resolve) {
            resolve->reject();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        state.ResumeTiming();
        if (!opened) {
            const std::string failure = shown.log.messages > 0
                                            ? "the window showed: " + ToBytes(shown.log.lastMessage)
                                            : std::string("Resolve Conflicts did not open");
            state.SkipWithError(failure.c_str());
            break;
        }
    }
}

// A window with the file loaded, on its General page with the focus in the
// selector. Empty when that worked.
std::string PrepareLoadedWindow(ShownWindow& shown) {
    if (shown.Selector().count() != Weapons) {
        if (std::string failure = shown.LoadFailure(context->sourcePath); !failure.empty())
            return failure;
    }
    shown.Activate();
    shown.ShowPage("sbGeneral");
    shown.Selector().setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return {};
}

// The selector entry of the weapon on the document's last line, which a lookup
// in line order reaches last; -1 when it is not listed.
int LastLineEntry(ShownWindow& shown) {
    const auto& lines = shown.editor.Document().WeaponLines();
    const std::string last = lines.Get(lines.Count() - 1);
    return shown.Selector().findText(FromBytes(last.substr(0, last.find(' '))),
                                     Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

void ChooseWeapon(benchmark::State& state) {
    ShownWindow& shown = context->Window("choose");
    if (std::string failure = PrepareLoadedWindow(shown); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    // The end of the sorted list and the weapon found last, or the middle of
    // the list when the two are the same.
    QComboBox& selector = shown.Selector();
    const int first = selector.count() - 1;
    int second = LastLineEntry(shown);
    if (second < 0 || second == first)
        second = selector.count() / 2;
    auto* range = shown.window.findChild<QLineEdit*>(QStringLiteral("edRange"));
    bool even = false;
    for (auto _ : state) {
        even = !even;
        selector.setCurrentIndex(even ? first : second);
        shown.window.cbWeaponChange();
    }
    if (range->text().isEmpty() || shown.log.messages > 0)
        state.SkipWithError("the chosen weapon was not shown");
    state.SetLabel("entries " + std::to_string(first) + " and " + std::to_string(second));
}

void LeaveField(benchmark::State& state) {
    ShownWindow& shown = context->Window("leave");
    if (std::string failure = PrepareLoadedWindow(shown); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    // The weapon on the last line: the write-back looks its line up in line order.
    const int entry = LastLineEntry(shown);
    if (entry < 0) {
        state.SkipWithError("the last line's weapon is not listed");
        return;
    }
    shown.Selector().setCurrentIndex(entry);
    shown.window.cbWeaponChange();
    auto* speed = shown.window.findChild<QLineEdit*>(QStringLiteral("edSpeed"));
    speed->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != speed) {
        state.SkipWithError("the focus did not go into the record box");
        return;
    }
    // Each leave writes a changed value: one edit of the document and one step
    // of its history.
    bool even = false;
    for (auto _ : state) {
        even = !even;
        speed->setText(even ? QStringLiteral("2.5") : QStringLiteral("3.5"));
        shown.window.SaveCurrent();
    }
    if (!shown.editor.Document().CanUndo())
        state.SkipWithError("no edit was made");
    if (shown.log.messages > 0)
        state.SkipWithError("the window showed a message");
}

void LibrarySave(benchmark::State& state) {
    weapondata::WeaponDocument document;
    document.Load(context->sourcePath);
    document.ListIdentifiers();
    const std::string target = ToPath(context->folder.filePath(QStringLiteral("library.dat")));
    for (auto _ : state) {
        if (!document.DoSave(target)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

void WindowSave(benchmark::State& state) {
    ShownWindow& shown = context->Window("save");
    if (shown.editor.Document().CurrentFileName() != context->savePath) {
        // The save replaces the file it writes to; the generated file stays
        // as it is for the other benchmarks.
        std::filesystem::copy_file(context->sourcePath, context->savePath,
                                   std::filesystem::copy_options::overwrite_existing);
        if (std::string failure = shown.LoadFailure(context->savePath); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    if (shown.editor.Document().CurrentFileName() != context->savePath) {
        state.SkipWithError("the window would save to another file");
        return;
    }
    for (auto _ : state) {
        shown.window.sbSaveClick();
        if (shown.log.messages > 0) {
            state.SkipWithError("the window showed a message");
            break;
        }
    }
}

// The command-line checker's work without its process: the file read and
// every line checked, the findings handed on (there are none).
void CheckerRun(benchmark::State& state) {
    for (auto _ : state) {
        const weapondata::MappedFile file(context->sourcePath);
        int findings = 0;
        const weaponcheck::FileCheck check =
            weaponcheck::CheckText(file.Text(), weaponcheck::Identifiers::CountOnly,
                                   [&findings](const weaponcheck::Finding&) { ++findings; });
        if (check.weapons != Weapons || findings != 0) {
            state.SkipWithError("the checker did not find the weapons alone");
            break;
        }
    }
}

// Check Errors on the loaded table: its list opened and painted. The list is
// closed and the table loaded again between the runs, so that each opens it
// again and checks every line.
void CheckErrors(benchmark::State& state) {
    ShownWindow& shown = context->Window("check");
    if (std::string failure = PrepareLoadedWindow(shown); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    for (auto _ : state) {
        shown.window.sbCheckErrorsClick();
        QCoreApplication::processEvents();
        QWidget* list = QApplication::activeWindow();
        if (!list || list == &shown.window || shown.log.messages > 0) {
            state.SkipWithError("the list of findings did not open");
            break;
        }
        list->repaint();
        state.PauseTiming();
        list->close();
        shown.window.LoadConfig(context->sourcePath);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A value written from its box with Check Errors and Show Changes both open:
// the edit and both lists following it, once the event loop has run.
void EditWithListsOpen(benchmark::State& state) {
    ShownWindow& shown = context->Window("lists");
    if (std::string failure = PrepareLoadedWindow(shown); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    shown.window.sbCheckErrorsClick();
    shown.editor.Run(CommandId::ShowChanges);
    QCoreApplication::processEvents();
    shown.Activate();
    auto* speed = shown.window.findChild<QLineEdit*>(QStringLiteral("edSpeed"));
    bool even = false;
    for (auto _ : state) {
        even = !even;
        speed->setText(even ? QStringLiteral("2.5") : QStringLiteral("3.5"));
        shown.window.SaveCurrent();
        QCoreApplication::processEvents();
    }
    if (!shown.editor.Document().CanUndo() || shown.log.messages > 0)
        state.SkipWithError("no edit was made, or the window showed a message");
}

// The main window with the file loaded and its grid of all weapons opened,
// shown and painted, as All Weapons opens it.
struct ShownGrid {
    std::unique_ptr<ShownWindow> main = std::make_unique<ShownWindow>();
    QWidget* grid = nullptr;
    DialogLog& log = main->log;

    // The main window with the file loaded; empty when that worked.
    std::string Load() {
        const std::string failure = main->LoadFailure(context->sourcePath);
        main->Activate();
        return failure;
    }

    weapondata::WeaponDocument& Document() { return main->editor.Document(); }

    // All Weapons opened; false when no grid came up.
    bool Open() {
        main->editor.Run(CommandId::AllWeapons);
        QCoreApplication::processEvents();
        grid = QApplication::activeWindow();
        if (!grid || grid->objectName() != QStringLiteral("WeaponGrid")) {
            grid = nullptr;
            return false;
        }
        grid->repaint(); // the first screen, painted now
        return true;
    }

    // The window loaded and its grid opened; empty when that worked.
    std::string LoadAndOpen() {
        if (std::string failure = Load(); !failure.empty())
            return failure;
        return Open() ? std::string() : std::string("All Weapons did not open");
    }

    QTableView& Values() { return *grid->findChild<QTableView*>(QStringLiteral("gridValues")); }

    // Runs a command of the grid as its key does.
    bool RunKey(QKeyCombination keys) {
        for (QAction* action : grid->actions()) {
            if (action->shortcuts().contains(QKeySequence(keys))) {
                action->trigger();
                return true;
            }
        }
        return false;
    }
};

void GridOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ShownGrid>();
        const std::string failure = shown->Load();
        state.ResumeTiming();
        if (!failure.empty() || !shown->Open()) {
            state.SkipWithError(failure.empty() ? "All Weapons did not open" : failure.c_str());
            break;
        }
        state.PauseTiming();
        const bool complete = shown->Values().model()->rowCount() == Weapons;
        shown.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the grid does not show every weapon");
            break;
        }
    }
}

void GridSort(benchmark::State& state) {
    ShownGrid shown;
    if (std::string failure = shown.LoadAndOpen(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    QHeaderView& header = *shown.Values().horizontalHeader();
    bool ascending = false;
    for (auto _ : state) {
        ascending = !ascending;
        // As a click on the header sorts.
        header.setSortIndicator(DamageColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        QCoreApplication::processEvents();
        shown.grid->repaint();
    }
    const QAbstractItemModel& view = *shown.Values().model();
    if (view.index(0, DamageColumn).data().toString().isEmpty() || shown.log.messages > 0)
        state.SkipWithError("the grid was not sorted");
}

void GridCellEdit(benchmark::State& state) {
    ShownGrid shown;
    if (std::string failure = shown.LoadAndOpen(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    weapondata::WeaponDocument& document = shown.Document();
    // Sorted by the column edited, the edited cell on the first screen: the
    // row is placed again and painted.
    constexpr int RangeColumn = weapondata::Range - 1;
    shown.Values().horizontalHeader()->setSortIndicator(RangeColumn, Qt::AscendingOrder);
    QCoreApplication::processEvents();
    QAbstractItemModel& view = *shown.Values().model();
    const QPersistentModelIndex edited(view.index(0, RangeColumn));
    int value = 0;
    for (auto _ : state) {
        // As an editor commits: the model hands the value to the document.
        view.setData(edited, QStringLiteral("-100%1.0").arg(++value % 2), Qt::EditRole);
        QCoreApplication::processEvents();
    }
    if (edited.row() != 0 || !document.CanUndo() || shown.log.messages > 0)
        state.SkipWithError("the first cell was not edited");
    while (document.CanUndo())
        document.Undo();
}

// Scale by over the whole Damage column, the view sorted by it or in file
// order.
void ScaleDamageColumn(benchmark::State& state, bool sorted) {
    ShownGrid shown;
    if (std::string failure = shown.LoadAndOpen(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    weapondata::WeaponDocument& document = shown.Document();
    if (sorted)
        shown.Values().horizontalHeader()->setSortIndicator(DamageColumn, Qt::AscendingOrder);
    shown.log.textAnswer = QStringLiteral("1.2");
    shown.Values().setFocus(Qt::OtherFocusReason);
    shown.Values().selectColumn(DamageColumn);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (!shown.RunKey(Qt::CTRL | Qt::Key_M) || !document.CanUndo() || shown.log.messages > 0) {
            state.SkipWithError("the column was not scaled");
            break;
        }
        QCoreApplication::processEvents();
        // The next run scales the values as loaded; the history holds one
        // step at a time.
        state.PauseTiming();
        document.Undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The whole column stays selected, wherever its rows moved.
    qsizetype selected = 0;
    for (const QItemSelectionRange& range : shown.Values().selectionModel()->selection())
        selected += range.height() * range.width();
    if (selected != Weapons)
        state.SkipWithError("the selection was lost");
}

void GridScale(benchmark::State& state) {
    ScaleDamageColumn(state, true);
}

void GridScaleFileOrder(benchmark::State& state) {
    ScaleDamageColumn(state, false);
}

// The grid on Damage, filtered by the query, and its chart opened by Ctrl+G
// and painted.
struct ShownChart {
    ShownGrid shown;
    ChartWindow* chart = nullptr;

    bool OpenGrid(const QString& query) {
        if (!shown.LoadAndOpen().empty())
            return false;
        shown.grid->findChild<QLineEdit*>(QStringLiteral("edFilter"))->setText(query);
        QAbstractItemModel& view = *shown.Values().model();
        shown.Values().setCurrentIndex(view.index(0, DamageColumn));
        QCoreApplication::processEvents();
        return true;
    }

    bool Open() {
        if (!shown.RunKey(Qt::CTRL | Qt::Key_G))
            return false;
        chart = shown.grid->findChild<ChartWindow*>();
        if (!chart)
            return false;
        QCoreApplication::processEvents();
        chart->repaint();
        return true;
    }

    std::size_t Bars() const { return chart->View().Data().points.size(); }
};

void ChartOpen(benchmark::State& state, const QString& query, std::size_t lowest,
               std::size_t highest) {
    std::size_t bars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ShownChart>();
        const bool grid = shown->OpenGrid(query);
        state.ResumeTiming();
        if (!grid || !shown->Open()) {
            state.SkipWithError("Ctrl+G opened no chart");
            break;
        }
        state.PauseTiming();
        bars = shown->Bars();
        shown.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (bars < lowest || bars > highest)
        state.SkipWithError("the chart does not draw the weapons shown");
    state.counters["weapons"] = static_cast<double>(bars);
}

void ChartOpenFiltered(benchmark::State& state) {
    // About 1,000 of the 100,000; some of a smoke run's small table.
    const bool smoke = bench::SmokeWeapons() > 0;
    ChartOpen(state, QString::fromLatin1(ThousandWeapons), smoke ? 1 : 900,
              smoke ? static_cast<std::size_t>(Weapons) : 1100);
}

void ChartOpenAll(benchmark::State& state) {
    ChartOpen(state, QString(), Weapons, Weapons);
}

// A Damage cell edited in the grid, the chart of about 1,000 weapons drawn
// again.
void ChartEdit(benchmark::State& state) {
    ShownChart shown;
    if (!shown.OpenGrid(QString::fromLatin1(ThousandWeapons)) || !shown.Open()) {
        state.SkipWithError("Ctrl+G opened no chart");
        return;
    }
    QAbstractItemModel& view = *shown.shown.Values().model();
    const QPersistentModelIndex edited(view.index(0, DamageColumn));
    int value = 0;
    for (auto _ : state) {
        view.setData(edited, QString::number(100 + ++value % 2), Qt::EditRole);
        QCoreApplication::processEvents();
        shown.chart->repaint();
    }
    const auto& points = shown.chart->View().Data().points;
    if (points.empty() || points.front().y != 100 + value % 2 || shown.shown.log.messages > 0)
        state.SkipWithError("the chart did not follow the edit");
}

// Milliseconds of real time, each benchmark run for at least its time.
void ForOneSecond(benchmark::internal::Benchmark* benchmark) {
    bench::RunFor(benchmark->Unit(benchmark::kMillisecond)->UseRealTime(), 1.0);
}

void ForHalfASecond(benchmark::internal::Benchmark* benchmark) {
    bench::RunFor(benchmark->Unit(benchmark::kMillisecond)->UseRealTime(), 0.5);
}

BENCHMARK(LibraryLoad)->Apply(ForOneSecond);
BENCHMARK(WindowLoad)->Apply(ForOneSecond);
BENCHMARK(ResolveOpen)->Apply(ForOneSecond);
BENCHMARK(ChooseWeapon)->Apply(ForHalfASecond);
BENCHMARK(LeaveField)->Apply(ForHalfASecond);
BENCHMARK(LibrarySave)->Apply(ForOneSecond);
BENCHMARK(WindowSave)->Apply(ForOneSecond);
BENCHMARK(GridOpen)->Apply(ForOneSecond);
BENCHMARK(GridSort)->Apply(ForOneSecond);
BENCHMARK(GridCellEdit)->Apply(ForHalfASecond);
BENCHMARK(GridScale)->Apply(ForOneSecond);
BENCHMARK(GridScaleFileOrder)->Apply(ForOneSecond);
BENCHMARK(CheckerRun)->Apply(ForOneSecond);
BENCHMARK(CheckErrors)->Apply(ForOneSecond);
BENCHMARK(EditWithListsOpen)->Apply(ForHalfASecond);
BENCHMARK(ChartOpenFiltered)->Apply(ForOneSecond);
BENCHMARK(ChartOpenAll)->Apply(ForOneSecond);
BENCHMARK(ChartEdit)->Apply(ForHalfASecond);

// Keeps the real time of every repetition of every benchmark, in milliseconds.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        failed = failed || bench::AnyFailed(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;
    // A benchmark stopped with an error.
    bool failed = false;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintFigures(const std::map<std::string, std::vector<double>>& times) {
    std::printf("\n%-14s %10s %10s %10s %5s\n", "ms", "median", "min", "max", "runs");
    for (const char* name :
         {"LibraryLoad", "WindowLoad", "ResolveOpen", "ChooseWeapon", "LeaveField", "LibrarySave",
          "WindowSave", "GridOpen", "GridSort", "GridCellEdit", "GridScale", "GridScaleFileOrder",
          "CheckerRun", "CheckErrors", "EditWithListsOpen", "ChartOpenFiltered", "ChartOpenAll",
          "ChartEdit"}) {
        const auto found = times.find(name);
        if (found == times.end() || found->second.empty())
            continue;
        const auto& values = found->second;
        std::printf("%-14s %10.3f %10.3f %10.3f %5zu\n", name, Median(values),
                    *std::min_element(values.begin(), values.end()),
                    *std::max_element(values.begin(), values.end()), values.size());
    }
    std::printf("\n");
    const auto has = [&](const char* name) {
        return times.count(name) > 0 && !times.at(name).empty();
    };
    if (has("WindowLoad") && has("LibraryLoad")) {
        const double ratio = Median(times.at("WindowLoad")) / Median(times.at("LibraryLoad"));
        std::printf("window load / library load: %.2f (goal: at most %.0f) %s\n", ratio,
                    LoadRatioGoal, ratio <= LoadRatioGoal ? "met" : "MISSED");
    }
    if (has("ResolveOpen") && has("WindowLoad")) {
        const double ratio = Median(times.at("ResolveOpen")) / Median(times.at("WindowLoad"));
        std::printf("Resolve Conflicts opened on the conflicted table / window load: %.2f (goal: "
                    "at most %.0f) %s\n",
                    ratio, ResolveRatioGoal, ratio <= ResolveRatioGoal ? "met" : "MISSED");
    }
    // One frame is judged by the slowest run, not the typical one.
    for (const auto& [name, caption] : {std::pair{"ChooseWeapon", "choosing a weapon"},
                                        std::pair{"LeaveField", "leaving a field"}}) {
        if (!has(name))
            continue;
        const auto& values = times.at(name);
        const double slowest = *std::max_element(values.begin(), values.end());
        std::printf("%s: %.3f ms at the slowest (goal: under %.0f ms) %s\n", caption, slowest,
                    FrameMilliseconds, slowest < FrameMilliseconds ? "met" : "MISSED");
    }
    if (has("WindowSave") && has("LibrarySave"))
        std::printf("window save / library save: %.2f (no goal)\n",
                    Median(times.at("WindowSave")) / Median(times.at("LibrarySave")));
    if (has("GridOpen") && has("WindowLoad")) {
        const double ratio = Median(times.at("GridOpen")) / Median(times.at("WindowLoad"));
        std::printf("grid opened and painted / window load: %.2f (goal: at most %.0f) %s\n", ratio,
                    GridOpenRatioGoal, ratio <= GridOpenRatioGoal ? "met" : "MISSED");
    }
    for (const auto& [name, caption, goal] :
         {std::tuple{"GridSort", "sorting a number column", SortMilliseconds},
          std::tuple{"GridScale", "Scale by over 100,000 cells, sorted by them", ScaleMilliseconds},
          std::tuple{"GridScaleFileOrder", "Scale by over 100,000 cells, in file order",
                     ScaleMilliseconds}}) {
        if (!has(name))
            continue;
        const double median = Median(times.at(name));
        std::printf("%s: %.3f ms (goal: at most %.0f ms) %s\n", caption, median, goal,
                    median <= goal ? "met" : "MISSED");
    }
    if (has("CheckErrors") && has("CheckerRun")) {
        const double ratio = Median(times.at("CheckErrors")) / Median(times.at("CheckerRun"));
        std::printf("Check Errors opened and painted / the checker's run: %.2f (goal: at most "
                    "%.1f) %s\n",
                    ratio, CheckErrorsRatioGoal, ratio <= CheckErrorsRatioGoal ? "met" : "MISSED");
    }
    for (const auto& [name, caption, goal] :
         {std::tuple{"ChartOpenFiltered", "the chart opened over 1,000 weapons shown",
                     ChartFilteredMilliseconds},
          std::tuple{"ChartOpenAll", "the chart opened over 100,000 weapons",
                     ChartAllMilliseconds}}) {
        if (!has(name))
            continue;
        const double median = Median(times.at(name));
        std::printf("%s: %.3f ms (goal: at most %.0f ms) %s\n", caption, median, goal,
                    median <= goal ? "met" : "MISSED");
    }
    if (has("EditWithListsOpen")) {
        const auto& values = times.at("EditWithListsOpen");
        const double slowest = *std::max_element(values.begin(), values.end());
        std::printf("an edit with Check Errors and Show Changes open: %.3f ms at the slowest "
                    "(goal: at most %.0f ms) %s\n",
                    slowest, FrameMilliseconds, slowest <= FrameMilliseconds ? "met" : "MISSED");
    }
    if (has("ChartEdit")) {
        const auto& values = times.at("ChartEdit");
        const double slowest = *std::max_element(values.begin(), values.end());
        std::printf("a cell edit drawn in a chart of 1,000 weapons: %.3f ms at the slowest "
                    "(goal: at most %.0f ms) %s\n",
                    slowest, FrameMilliseconds, slowest <= FrameMilliseconds ? "met" : "MISSED");
    }
    if (has("GridCellEdit")) {
        const auto& values = times.at("GridCellEdit");
        const double slowest = *std::max_element(values.begin(), values.end());
        std::printf("a cell edit committed: %.3f ms at the slowest (goal: at most %.0f ms) %s\n",
                    slowest, FrameMilliseconds, slowest <= FrameMilliseconds ? "met" : "MISSED");
    }
}

// The bytes the allocator has handed out and not got back.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// An empty window, or one with a file loaded, and its grid of all weapons,
// shown once; for measuring the peak memory from outside.
int ShowForMemory(const char* path, bool withGrid = false) {
    ShownWindow shown;
    shown.Activate();
    if (path) {
        if (std::string failure = shown.LoadFailure(path); !failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            return 1;
        }
    }
    if (withGrid) {
        // What the grid allocates, counted by the allocator: the peak of the
        // process is the load's, which the grid stays under.
        const std::size_t heapBefore = HeapInUse();
        shown.editor.Run(CommandId::AllWeapons);
        QCoreApplication::processEvents();
        auto* grid = QApplication::activeWindow();
        if (!grid || grid->objectName() != QStringLiteral("WeaponGrid")) {
            std::fprintf(stderr, "the grid did not open\n");
            return 1;
        }
        grid->repaint();
        std::printf(
            "grid shown with %d weapons\n",
            grid->findChild<QTableView*>(QStringLiteral("gridValues"))->model()->rowCount());
        std::printf("grid heap bytes: %zu\n", HeapInUse() - heapBefore);
    }
    std::printf("window shown with %d weapons\n", shown.Selector().count());
    return 0;
}

bool HasOption(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-file") == 0) {
        bench::WriteAndSync(argv[2], bench::SyntheticWeaponFile(Weapons));
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--memory-empty") == 0)
        return ShowForMemory(nullptr);
    if (argc == 3 && std::strcmp(argv[1], "--memory-loaded") == 0)
        return ShowForMemory(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--memory-grid") == 0)
        return ShowForMemory(argv[2], true);

    // A few runs of each, interleaved, so that other work on the machine
    // shows as spread rather than as a bias against one benchmark.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    if (!HasOption(argc, argv, "--benchmark_repetitions"))
        arguments.push_back(repetitions.data());
    if (!HasOption(argc, argv, "--benchmark_enable_random_interleaving"))
        arguments.push_back(interleaving.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;

    FigureReporter reporter;
    {
        BenchContext run;
        context = &run;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        context = nullptr;
    }
    PrintFigures(reporter.times);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
