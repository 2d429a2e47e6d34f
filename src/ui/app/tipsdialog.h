// CDlgTipsAndTricks: one tip at a time from the documentation folder.
// OK and Cancel both move on one tip, so the next start shows a new one.
#pragma once

#include "app/tips.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QTextBrowser;

namespace uiapp {

class CDlgTipsAndTricks : public QDialog {
    Q_OBJECT
public:
    explicit CDlgTipsAndTricks(QWidget* parent = nullptr);
    ~CDlgTipsAndTricks() override;
    QTextBrowser* TipView() const { return m_view; }
    QCheckBox* ShowAtStart() const { return m_showAtStart; }
    void done(int result) override;

private:
    void Refresh();
    void Next();

    std::unique_ptr<app::CTipsFile> m_tips;
    QTextBrowser* m_view;
    QCheckBox* m_showAtStart;
};

}  // namespace uiapp
