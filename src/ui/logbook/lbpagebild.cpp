#include "lbpagebild.h"

#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "platform/ui.h"
#include "logbook/columns.h"

#include <QFileInfo>
#include <QPainter>
#include <QPushButton>

namespace col = logbook::col;
namespace tables = logbook::tables;

namespace uilogbook {

QRect PictureRect(const QSize& picture, const QRect& area) {
    if (picture.isEmpty() || area.isEmpty()) return QRect();
    const double ratio = double(picture.width()) / picture.height();
    double w = 0, h = 0;
    if (ratio > 1.0) {
        w = std::min(picture.width(), area.width());
        h = w / ratio;
        if (h > area.height()) {
            h = area.height();
            w = h * ratio;
        }
    } else {
        h = std::min(picture.height(), area.height());
        w = h * ratio;
        // A narrow area: the width must fit as well.
        if (w > area.width()) {
            w = area.width();
            h = w / ratio;
        }
    }
    return QRect(area.topLeft(), QSize(int(w), int(h)));
}

CLBPageBild::CLBPageBild(logbook::CLogbookDoc& doc, QWidget* parent)
    : CLBTabPage(doc, parent), m_choose(new QPushButton(Tr("LB_PICTURE_CHOOSE"), this)),
      m_remove(new QPushButton(Tr("LB_PICTURE_REMOVE"), this)) {
    connect(m_choose, &QPushButton::clicked, this, &CLBPageBild::ChoosePicture);
    connect(m_remove, &QPushButton::clicked, this, &CLBPageBild::RemovePicture);
    m_choose->installEventFilter(this);
    m_remove->installEventFilter(this);
    SetFirstLast(m_choose, m_remove);
    setMinimumSize(200, 120);
}

void CLBPageBild::SetPath(const QString& path) {
    m_path = path;
    m_picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

void CLBPageBild::Clear() { SetPath(QString()); }

void CLBPageBild::Lock(bool locked) { m_locked = locked; }

void CLBPageBild::ChoosePicture() {
    platform::Ui* ui = GetUi();
    if (!ui) return;
    const QFileInfo current(m_path);
    const std::string start = !m_path.isEmpty() && current.exists() ? m_path.toStdString() : std::string();
    const auto chosen = ui->GetOpenFileName(Tr("LB_PICTURE_CHOOSE").toStdString(), start,
                                            "Image Files (*.png *.bmp *.jpg *.gif);;All files (*)");
    if (!chosen || !QFileInfo::exists(QString::fromStdString(*chosen))) return;
    SetPath(QString::fromStdString(*chosen));
    emit pictureChanged();
}

void CLBPageBild::RemovePicture() {
    SetPath(QString());
    emit pictureChanged();
}

void CLBPageBild::DoLoad(db::Recordset& entries) {
    if (!entries.HasCurrent()) return;
    const db::Value v = entries.GetField(col::Bild);
    SetPath(v.IsNull() ? QString() : QString::fromStdString(v.AsText()));
}

void CLBPageBild::DoCollect(logbook::EntryFields& fields) const { fields.picture = m_path.toStdString(); }

QRect CLBPageBild::FrameRect() const {
    return QRect(3, 3, width() - 3 - (m_choose->width() + 5) - 3, height() - 6);
}

void CLBPageBild::resizeEvent(QResizeEvent*) {
    const QRect frame = FrameRect();
    const QSize button = m_choose->sizeHint();
    m_choose->setGeometry(frame.right() + 1 + 3, frame.top(), button.width(), button.height());
    m_remove->setGeometry(m_choose->x(), m_choose->geometry().bottom() + 1 + 5, button.width(), button.height());
}

void CLBPageBild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect frame = FrameRect();
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    QRect area = frame.adjusted(5, 10, -5, -10).translated(0, 5);
    area.setRight(m_choose->x() - 5 - 1);
    p.fillRect(area, palette().color(QPalette::Window));
    if (!m_picture.isNull()) p.drawPixmap(PictureRect(m_picture.size(), area), m_picture);
}

}  // namespace uilogbook
