#include "ui/report/reportpainter.h"

#include "outside/outputtarget.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace uireport {

namespace {

QString Text(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr double kPadMm = 0.5;

class PainterSink : public report::PageSink {
public:
    PainterSink(QPagedPaintDevice& device, const std::function<bool()>& aborted) : m_device(device), m_aborted(aborted) {}

    bool Begin(const report::PageSetup& page, int, std::string& error) override {
        const QSizeF portrait(std::min(page.width, page.height), std::max(page.width, page.height));
        const QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter), page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        m_device.setPageLayout(layout);
        if (!m_painter.begin(&m_device)) {
            error = "the output cannot be opened for drawing";
            return false;
        }
        m_scale = m_device.logicalDpiX() / 25.4;
        // A printer may keep unprintable margins: draw relative to the paper, not to its printable area.
        m_origin = -m_device.pageLayout().paintRectPixels(m_device.logicalDpiX()).topLeft();
        return true;
    }

    bool AddPage(const report::Page& page, std::string& error) override {
        if (m_aborted && m_aborted()) {
            error = "cancelled";
            return false;
        }
        if (page.number > 1 && !m_device.newPage()) {
            error = "a new page could not be started";
            return false;
        }
        for (const report::PageItem& it : page.items) Draw(it);
        return true;
    }

    bool End(bool, std::string&) override {
        if (m_painter.isActive()) m_painter.end();
        return true;
    }

private:
    void Draw(const report::PageItem& it) {
        const QRectF box(m_origin.x() + it.x * m_scale, m_origin.y() + it.y * m_scale, it.width * m_scale,
                         it.height * m_scale);
        if (it.border) {
            QPen pen(Qt::black);
            pen.setWidthF(0.2 * m_scale);
            m_painter.setPen(pen);
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(box);
        }
        if (it.text.empty()) return;
        m_painter.setPen(Qt::black);
        m_painter.setFont(FontOf(it.font));
        QTextOption option(it.align == report::Align::Center  ? Qt::AlignHCenter
                           : it.align == report::Align::Right ? Qt::AlignRight
                                                              : Qt::AlignLeft);
        QRectF textRect = box.adjusted(kPadMm * m_scale, 0, -kPadMm * m_scale, 0);
        m_painter.save();
        m_painter.setClipRect(box);
        if (it.wrap) {
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            if (it.clipTop > 0) textRect.adjust(0, -it.clipTop * m_scale, 0, 0);
            textRect.setHeight(std::max(textRect.height(), 1e6));
            m_painter.drawText(textRect, Text(it.text), option);
        } else {
            m_painter.drawText(textRect, static_cast<int>(option.alignment()) | Qt::AlignVCenter | Qt::TextSingleLine,
                               Text(it.text));
        }
        m_painter.restore();
    }

    QPagedPaintDevice& m_device;
    const std::function<bool()>& m_aborted;
    QPainter m_painter;
    double m_scale = 1;
    QPointF m_origin;
};

}  // namespace

QFont FontOf(const report::FontStyle& style) {
    QFont f(Text(style.family));
    f.setPointSizeF(style.size);
    f.setBold(style.bold);
    f.setItalic(style.italic);
    // No shaping for Latin text: "ff" in "gerefft" stays two glyphs, so a PDF
    // reader finds the word; the layout measured and the one drawn stay the same.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double QtTextMeasure::WrappedHeight(const std::string& text, const report::FontStyle& font, double width) const {
    const double scale = m_device->logicalDpiX() / 25.4;
    // As drawText lays it out: the same font, option and line width.
    QString t = Text(text);
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, FontOf(font), m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double lineWidth = width * scale;  // the engine has taken off the padding
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height += line.height();
    }
    layout.endLayout();
    return height / scale;
}

int RenderToDevice(const report::ReportJob& job, QPagedPaintDevice& device, const std::function<bool()>& aborted) {
    PainterSink sink(device, aborted);
    const QtTextMeasure measure(&device);
    return job.Run(sink, measure);
}

bool WritePdf(const report::ReportJob& job, const std::string& path, std::string& error,
              const std::function<bool()>& aborted) {
    outside::OutputTarget target;
    if (!target.Open(path, error)) return false;
    QFile file(Text(target.WorkPath()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = path + ": " + file.errorString().toStdString();
        return false;
    }
    bool ok = false;
    try {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Brisval"));
        writer.setTitle(Text(job.Definition().name));
        RenderToDevice(job, writer, aborted);
        ok = true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (ok && (!file.flush() || file.error() != QFileDevice::NoError)) {
        error = path + ": " + file.errorString().toStdString();
        ok = false;
    }
    file.close();
    return ok && target.Commit(error);
}

}  // namespace uireport
