#include "ui/report/qtreportoutput.h"

#include "ui/report/reportpainter.h"

#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

namespace uireport {

namespace {
// Clears the busy flag whatever way a render ends.
struct BusyScope {
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    bool& m_flag;
};
// The pages of the preview in the colours of a dark palette: paper becomes the
// window background and ink the text colour, so the night scheme does not light
// the cabin with a white page. A light palette draws the pages as they print.
class PaletteEffect : public QGraphicsEffect {
public:
    explicit PaletteEffect(QWidget* widget) : QGraphicsEffect(widget), m_widget(widget) {}

protected:
    void draw(QPainter* painter) override {
        const QColor paper = m_widget->palette().color(QPalette::Base);
        if (paper.lightness() >= 128) {
            drawSource(painter);
            return;
        }
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
        if (source.isNull()) return;
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor ink = m_widget->palette().color(QPalette::Text);
        // Lightness 255 (paper) -> the background, 0 (ink) -> the text colour.
        QRgb table[256];
        for (int l = 0; l < 256; ++l) {
            const double t = l / 255.0;
            table[l] = qRgb(static_cast<int>(ink.red() + (paper.red() - ink.red()) * t),
                            static_cast<int>(ink.green() + (paper.green() - ink.green()) * t),
                            static_cast<int>(ink.blue() + (paper.blue() - ink.blue()) * t));
        }
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) line[x] = (line[x] & 0xff000000u) | (table[qGray(line[x])] & 0x00ffffffu);
        }
        const QTransform world = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, image);
        painter->setWorldTransform(world);
    }

private:
    QWidget* m_widget;
};

}  // namespace

QtReportOutput::QtReportOutput(QWidget* parent) : QObject(parent), m_parent(parent) {}

QtReportOutput::~QtReportOutput() {
    // The preview draws on our printer: it must not outlive it.
    delete m_preview.data();
}

QPrintPreviewWidget* QtReportOutput::MakePreviewWidget(QWidget* parent) {
    if (m_preview) return m_preview;
    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), parent);
    m_preview->setGraphicsEffect(new PaletteEffect(m_preview));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &QtReportOutput::PaintPreview);
    return m_preview;
}

void QtReportOutput::PaintPreview(QPrinter* printer) {
    if (!m_previewJob) return;
    try {
        RenderToDevice(*m_previewJob, *printer);
    } catch (const std::exception& e) {
        m_previewError = e.what();
    }
}

bool QtReportOutput::Preview(const report::ReportJob& job, std::string& error) {
    if (m_busy) {
        error = qtTrId("RPT_BUSY").toStdString();
        return false;
    }
    if (!m_preview) MakePreviewWidget(m_parent);
    BusyScope busy(m_busy);
    m_previewJob = std::make_unique<report::ReportJob>(job);
    m_previewError.clear();
    m_preview->updatePreview();
    if (!m_previewError.empty()) {
        error = m_previewError;
        m_previewJob.reset();
        m_preview->updatePreview();
        return false;
    }
    return true;
}

bool QtReportOutput::Print(const report::ReportJob& job, bool choosePrinter, int copies, std::string& error) {
    if (m_busy) {
        error = qtTrId("RPT_BUSY").toStdString();
        return false;
    }
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        error = qtTrId("RPT_NO_PRINTER").toStdString();
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, copies));
    if (choosePrinter) {
        QPrintDialog dialog(&printer, m_parent);
        if (dialog.exec() != QDialog::Accepted) {
            error = qtTrId("RPT_PRINT_CANCELLED").toStdString();
            return false;
        }
    }
    BusyScope busy(m_busy);
    m_abort = false;
    try {
        RenderToDevice(job, printer, [this] {
            QCoreApplication::processEvents();
            return m_abort;
        });
    } catch (const std::exception& e) {
        if (m_abort) printer.abort();
        error = m_abort ? qtTrId("RPT_PRINT_CANCELLED").toStdString() : std::string(e.what());
        return false;
    }
    if (printer.printerState() == QPrinter::Error) {
        error = qtTrId("RPT_PRINTER_ERROR").toStdString();
        return false;
    }
    return true;
}

bool QtReportOutput::ExportPdf(const report::ReportJob& job, const std::string& path, std::string& error) {
    if (m_busy) {
        error = qtTrId("RPT_BUSY").toStdString();
        return false;
    }
    BusyScope busy(m_busy);
    m_abort = false;
    const bool ok = WritePdf(job, path, error, [this] {
        QCoreApplication::processEvents();
        return m_abort;
    });
    if (!ok && m_abort) error = qtTrId("RPT_EXPORT_CANCELLED").toStdString();
    return ok;
}

}  // namespace uireport
