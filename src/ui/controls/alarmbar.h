// CAlarmBar: the one look of the alarms: a strip across the top of the main
// window, red with white text by day, red on black at night, with a line per
// alarm and the buttons to acknowledge them and to silence the sound for a time.
// It is shown while the service holds an alarm and hides itself when none is left.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace base {
class CAlarmService;
}

namespace uicontrols {

class CAlarmBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSilenceMinutes = 10;

    explicit CAlarmBar(base::CAlarmService& alarms, QWidget* parent = nullptr);
    ~CAlarmBar() override;

    void SetNight(bool night);
    bool IsNight() const { return m_night; }
    // The text of the alarms as shown, one a line.
    QString Text() const;
    QPushButton* AcknowledgeButton() const { return m_acknowledge; }
    QPushButton* SilenceButton() const { return m_silence; }

    // An alarm's text in the language of the program, its arguments filled in.
    static QString AlarmText(const std::string& textId, const std::vector<std::string>& args);

    // Brings the strip up to date with the service.
    void Refresh();

private:
    void Paint();

    base::CAlarmService& m_alarms;
    int m_listener = 0;
    QLabel* m_text;
    QPushButton* m_acknowledge;
    QPushButton* m_silence;
    bool m_night = false;
};

}  // namespace uicontrols
