// CLBPageBild: the picture of an entry. The record keeps only the picture's
// path; choosing or removing a picture saves the entry at once (the input view
// answers pictureChanged), so
// the page never reports a modification.
#pragma once

#include "lbtabpage.h"

#include <QPixmap>
#include <QRect>

class QPushButton;

namespace uilogbook {

// Where a picture of a given size is drawn in an area: at its top left,
// keeping the aspect ratio, never larger than the picture nor the area.
QRect PictureRect(const QSize& picture, const QRect& area);

class CLBPageBild : public CLBTabPage {
    Q_OBJECT
public:
    CLBPageBild(logbook::CLogbookDoc& doc, QWidget* parent = nullptr);

    const QString& Path() const { return m_path; }
    void SetPath(const QString& path);
    void Clear() override;
    bool IsModified() const override { return false; }
    void Lock(bool locked) override;

    // Choose (file dialog) and remove; both ask the input view to save at once.
    void ChoosePicture();
    void RemovePicture();
    QPushButton* ChooseButton() const { return m_choose; }
    QPushButton* RemoveButton() const { return m_remove; }

signals:
    // The picture was chosen or removed: the entry is to be saved with it now.
    void pictureChanged();

protected:
    void DoLoad(db::Recordset& entries) override;
    void DoCollect(logbook::EntryFields& fields) const override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QRect FrameRect() const;
    QString m_path;
    QPixmap m_picture;
    QPushButton* m_choose;
    QPushButton* m_remove;
};

}  // namespace uilogbook
