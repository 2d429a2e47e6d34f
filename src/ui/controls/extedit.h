// The edit controls of the entry pages. Every control can be empty (no
// statement: stored as NULL), can be locked (read-only), keeps a modified flag
// that only the user's typing sets, and validates its own content: a control
// that fails shows the error background and takes the focus.
#pragma once

#include "outside/position.h"
#include "outside/systemtime.h"

#include <QColor>
#include <QLineEdit>

#include <optional>

namespace uicontrols {

class CExtEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CExtEdit(QWidget* parent = nullptr, int maxLength = 32767);

    bool IsEmpty() const { return text().trimmed().isEmpty(); }
    void SetEmpty();
    void SetLocked(bool locked);
    bool IsLocked() const { return isReadOnly(); }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // Text put in by the program: clears the modified flag and the error mark.
    void SetTextValue(const QString& text);

    // A required control fails validation when empty.
    void SetRequired(bool required) { m_required = required; }
    bool IsRequired() const { return m_required; }

    // Checks the content; on failure marks the control, focuses it and says
    // what it accepts (tool tip and invalid()).
    bool Validate();
    bool HasErrorMark() const { return m_error; }
    // The background of a marked control, one for all (it follows the colour
    // scheme); controls marked at the moment take the new colour at once.
    static void SetErrorBackground(const QColor& colour);
    static QColor ErrorBackground();
    // What the control accepts, in words; empty when anything goes.
    virtual QString AllowedText() const { return QString(); }
    // The text of the last failed validation.
    QString ProblemText() const;

signals:
    void invalid(const QString& problem);

protected:
    // The control's own rule; an empty control is always valid.
    virtual bool IsContentValid() const { return true; }
    void SetErrorMark(bool error);

private:
    bool m_modified = false;
    bool m_error = false;
    bool m_required = false;
};

// A number with a fixed count of decimals and an optional range. Both a
// decimal point and a decimal comma are accepted.
class CNumEdit : public CExtEdit {
    Q_OBJECT
public:
    CNumEdit(QWidget* parent, int decimals, std::optional<double> min = {}, std::optional<double> max = {});
    std::optional<double> GetValue() const;
    void SetValue(std::optional<double> value);
    int Decimals() const { return m_decimals; }
    // Whole digits shown at least, with leading zeros (courses: 3, "045").
    void SetMinimumDigits(int digits) { m_minDigits = digits; }
    QString AllowedText() const override;

protected:
    bool IsContentValid() const override;
    // The number a text stands for; nullopt when it is none.
    virtual std::optional<double> ReadNumber(const QString& text) const;

private:
    int m_decimals;
    int m_minDigits = 0;
    std::optional<double> m_min, m_max;
};

// An angle shown in degrees and given in radians. It is typed in decimal
// degrees or as a sextant reads, degrees and minutes: "57 48.0", "57°48.0'".
class CAngleEdit : public CNumEdit {
    Q_OBJECT
public:
    CAngleEdit(QWidget* parent, int decimals, double minDeg, double maxDeg);
    std::optional<double> GetValueRadians() const;
    void SetValueRadians(std::optional<double> radians);

protected:
    std::optional<double> ReadNumber(const QString& text) const override;
};

// A time ("%H:%M", "%H:%M:%S") or a date ("%d.%m.%Y") in a fixed display format.
class CTimeEdit : public CExtEdit {
    Q_OBJECT
public:
    enum class Kind { Time, TimeWithSeconds, Date };
    CTimeEdit(QWidget* parent, Kind kind);
    // The time of day or the date read from the text; nullopt when empty or unreadable.
    std::optional<outside::CSystemTime> GetValue() const;
    void SetValue(const std::optional<outside::CSystemTime>& value);
    Kind GetKind() const { return m_kind; }
    static QString Format(const outside::CSystemTime& t, Kind kind);
    QString AllowedText() const override;

protected:
    bool IsContentValid() const override;

private:
    Kind m_kind;
};

// A position in the form a skipper types it.
class CPositionEdit : public CExtEdit {
    Q_OBJECT
public:
    explicit CPositionEdit(QWidget* parent = nullptr);
    std::optional<outside::CPosition> GetValue() const;
    void SetValue(const std::optional<outside::CPosition>& value);
    QString AllowedText() const override;

protected:
    bool IsContentValid() const override;
};

}  // namespace uicontrols
