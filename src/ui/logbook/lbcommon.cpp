#include "lbcommon.h"

#include "app/brisvalapp.h"
#include "base/errors.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "ui/controls/zonetext.h"
#include "ui/platform/messages.h"

#include <QDialog>
#include <QPlainTextEdit>


namespace uilogbook {

namespace {
DialogHook& Hook() {
    static DialogHook hook;
    return hook;
}
}  // namespace

platform::Ui* GetUi() { return app::CBrisvalApp::Instance() ? app::GetApp().GetUi() : nullptr; }

QString Msg(int id, const QStringList& args) { return uiplatform::Message(id, args); }

QString Tr(const char* id) { return qtTrId(id); }

std::optional<int> ShipZoneOffset() {
    platform::Clock* clock = app::CBrisvalApp::Instance() ? app::GetApp().GetClock() : nullptr;
    return clock ? clock->GetUtcOffsetMinutes() : std::nullopt;
}

QString ZoneText(std::optional<int> minutes) {
    return minutes ? uicontrols::UtcOffsetText(*minutes) : QString();
}

QString ShipZoneText() {
    const auto minutes = ShipZoneOffset();
    return minutes ? ZoneText(minutes) : Tr("LB_SHIPS_TIME");
}

std::optional<int> EntryZone(const db::Value& offset) {
    if (offset.IsNull() || !offset.IsNumber()) return std::nullopt;
    return static_cast<int>(offset.AsInt());
}

QString ShipTimeText(const outside::CSystemTime& t) {
    if (t.IsNoTime()) return QString();
    return QStringLiteral("%1:%2 (%3)")
        .arg(t.GetHour(), 2, 10, QLatin1Char('0'))
        .arg(t.GetMinute(), 2, 10, QLatin1Char('0'))
        .arg(ShipZoneText());
}

QString PlainDateTimeText(const outside::CSystemTime& t) {
    if (t.IsNoTime()) return QString();
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(t.GetDay(), 2, 10, QLatin1Char('0'))
        .arg(t.GetMonth(), 2, 10, QLatin1Char('0'))
        .arg(t.GetYear(), 4, 10, QLatin1Char('0'))
        .arg(t.GetHour(), 2, 10, QLatin1Char('0'))
        .arg(t.GetMinute(), 2, 10, QLatin1Char('0'));
}

QString ShipDateTimeText(const outside::CSystemTime& t) {
    if (t.IsNoTime()) return QString();
    return QStringLiteral("%1 (%2)").arg(PlainDateTimeText(t), ShipZoneText());
}

QString EntryDateTimeText(const outside::CSystemTime& t, std::optional<int> zoneMinutes) {
    if (t.IsNoTime()) return QString();
    if (!zoneMinutes) return PlainDateTimeText(t);
    return QStringLiteral("%1 (%2)").arg(PlainDateTimeText(t), ZoneText(zoneMinutes));
}

void SetDialogHook(DialogHook hook) { Hook() = std::move(hook); }

int ExecDialog(QDialog& dialog) { return Hook() ? Hook()(dialog) : dialog.exec(); }

void LoadText(uicontrols::CExtEdit& edit, const db::Value& v) {
    edit.SetTextValue(v.IsNull() ? QString() : QString::fromStdString(v.AsText()));
}

void LoadNumber(uicontrols::CNumEdit& edit, const db::Value& v) {
    edit.SetValue(v.IsNull() || !v.IsNumber() ? std::nullopt : std::optional<double>(v.AsDouble()));
}

void LoadPlain(QPlainTextEdit& edit, const db::Value& v) {
    edit.setPlainText(v.IsNull() ? QString() : QString::fromStdString(v.AsText()));
    edit.document()->setModified(false);
}

db::Value TextValue(const uicontrols::CExtEdit& edit) {
    const QString t = edit.text();
    return t.trimmed().isEmpty() ? db::Value() : db::Value(t.toStdString());
}

db::Value NumberValue(const uicontrols::CNumEdit& edit) {
    const auto v = edit.GetValue();
    return v ? db::Value(*v) : db::Value();
}

db::Value PlainValue(const QPlainTextEdit& edit) {
    const QString t = edit.toPlainText();
    return t.isEmpty() ? db::Value() : db::Value(t.toStdString());
}

std::optional<std::string> TextOf(const uicontrols::CExtEdit& edit) {
    const QString t = edit.text();
    return t.trimmed().isEmpty() ? std::nullopt : std::optional<std::string>(t.toStdString());
}

std::optional<std::string> PlainOf(const QPlainTextEdit& edit) {
    const QString t = edit.toPlainText();
    return t.isEmpty() ? std::nullopt : std::optional<std::string>(t.toStdString());
}

void ShowRefusal(const logbook::OpResult& result) {
    platform::Ui* ui = GetUi();
    if (!ui) return;
    using logbook::Refusal;
    switch (result.refusal) {
        case Refusal::None: return;
        case Refusal::Database:
            if (result.messageId) ui->ShowMessage(result.messageId, result.messageArgs);
            else if (!result.detail.empty()) ui->ShowText(result.detail);
            return;
        case Refusal::ReservedTime: ui->ShowMessage(30867); return;
        case Refusal::NotOpen: ui->ShowText(Tr("DOC_NOT_OPEN").toStdString()); return;
        case Refusal::NoActiveTrip: ui->ShowText(Tr("DOC_NO_ACTIVE_TRIP").toStdString()); return;
        case Refusal::NoSuchRecord: ui->ShowText(Tr("DOC_RECORD_GONE").toStdString()); return;
        case Refusal::NoTime: ui->ShowText(Tr("DOC_NO_TIME").toStdString()); return;
        case Refusal::IdInUse:
        case Refusal::TooLong:
        case Refusal::BadText:
        case Refusal::OutOfRange:
            ui->ShowText(qtTrId("DOC_OUT_OF_RANGE").arg(QString::fromStdString(result.detail)).toStdString());
            return;
    }
}

std::string CurrentErrorText() { return base::ClassifyException(std::current_exception(), GetUi()).text; }

}  // namespace uilogbook
