// One keystroke's work on each tab of the main window: from the field's text-change
// handler, which works the tab out again, through the rewritten result label. The floor
// is a bare QLabel::setText of a sentence of the same length on a label laid out the same
// way. The field's own edit, which every keystroke costs the same, is outside the timing.

#include "calculator/MainWindow.h"
#include "framework/Framework.h"
#include "startup/Startup.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <chrono>

#include <benchmark/benchmark.h>

namespace {

MainWindow* window = nullptr;

struct Tab {
    int index;
    QList<QLineEdit*> fields; // all but the last are filled once; the last is typed into
    QStringList texts;
    QLabel* result;
};

Tab tab(int index)
{
    MainWindow& w = *window;
    switch (index) {
    case 0:
        return {0, {w.edPPL1(), w.edMPG1(), w.edDist1()}, {"150", "45", "100"}, w.stResult1()};
    case 1:
        return {1, {w.edPPL2(), w.edSpent2(), w.edDist2()}, {"150", "60", "400"}, w.stResult2()};
    case 2:
        return {2, {w.edMPG3(), w.edDist3()}, {"45", "100"}, w.stResult3()};
    default:
        return {3, {w.edPPL4(), w.edSpent4(), w.edMPG4()}, {"150", "30", "45"}, w.stResult4()};
    }
}

void Keystroke(benchmark::State& state)
{
    Tab t = tab(int(state.range(0)));
    window->TabPanel1()->setCurrentIndex(t.index);
    for (int i = 0; i < t.fields.size(); ++i)
        t.fields[i]->setText(t.texts[i]);
    QLineEdit* typed = t.fields.last();
    // Two texts a keystroke apart, so that every iteration changes the sentence.
    const QString texts[] = {t.texts.last(), t.texts.last() + QLatin1Char('1')};
    int i = 0;
    for (auto _ : state) {
        {
            const QSignalBlocker quiet(typed);
            typed->setText(texts[i ^= 1]);
        }
        const auto start = std::chrono::steady_clock::now();
        emit typed->textChanged(typed->text());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(t.result->text().size());
    }
    state.counters["sentence"] = double(t.result->text().size());
}

void LabelFloor(benchmark::State& state)
{
    Tab t = tab(int(state.range(0)));
    window->TabPanel1()->setCurrentIndex(t.index);
    for (int i = 0; i < t.fields.size(); ++i)
        t.fields[i]->setText(t.texts[i]);
    const qsizetype length = t.result->text().size();
    QLabel label(t.result->parentWidget());
    label.setGeometry(t.result->geometry());
    label.setWordWrap(true);
    label.setTextFormat(Qt::PlainText);
    label.show();
    const QString sentences[] = {QString(length, QLatin1Char('a')),
                                 QString(length, QLatin1Char('b'))};
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        label.setText(sentences[i ^= 1]);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(label.text().size());
    }
    state.counters["sentence"] = double(length);
}

BENCHMARK(Keystroke)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(LabelFloor)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    Runtime::Initialise(argc, argv);
    RunStartupInitialisers();
    StartupSteps();
    window = new MainWindow;
    window->show();
    window->pmMeasurement_Change(window->pmMeasurement());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete window;
    Runtime::RunFinalisers();
    return 0;
}
