// One repaint of the fix window's plotting sheet with ten lines of position and
// a fix, drawn into an image of the size the window usually gives it.
#include "ui/navtools/plottingsheet.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

uinavtools::PlotData TenLines() {
    uinavtools::PlotData d;
    d.hasDr = true;
    d.drLatRad = 36.5 * M_PI / 180.0;
    d.drLonRad = -15.0 * M_PI / 180.0;
    for (int i = 0; i < 10; ++i) {
        uinavtools::PlotLine l;
        l.number = i + 1;
        l.body = QStringLiteral("STAR %1").arg(i + 1);
        l.azimuthRad = (15.0 + 34.0 * i) * M_PI / 180.0;
        l.interceptNm = 8.0 * std::sin(i * 1.3);
        l.transferred = i % 3 == 0;
        l.current = i == 9;
        d.lines.push_back(l);
    }
    d.fix = uinavtools::PlotFix{d.drLatRad + 0.002, d.drLonRad - 0.001, QStringLiteral("15.03.2024 / 19:13:00 UT")};
    return d;
}

void BM_PlottingSheetRepaintTenLines(benchmark::State& state) {
    uinavtools::CPlottingSheet sheet;
    sheet.SetData(TenLines());
    QImage image(QSize(560, 560), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        sheet.Render(p, image.rect());
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlottingSheetRepaintTenLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
