// A real application over temporary folders with an open logbook, for the
// logbook windows. Message boxes and questions go to the recording Ui;
// modal dialogs go to the dialog hook, which the test sets.
#pragma once

#include "../../logbook/logbooktestfixture.h"
#include "platform/fakes/fakes.h"
#include "ui/logbook/lbcommon.h"
#include "ui/logbook/logbookframe.h"
#include "ui/logbook/logbookinputview.h"

#include <QDialog>
#include <QMdiArea>
#include <QPointer>

#include <functional>
#include <vector>

// Counts the hints a document sends.
class HintRecorder : public logbook::ILogbookView {
public:
    void OnUpdate(const logbook::LogbookHint& hint) override { hints.push_back(static_cast<int>(hint.change)); }
    int Count(int hint) const { return int(std::count(hints.begin(), hints.end(), hint)); }
    std::vector<int> hints;
};

class LbUiTest : public LogbookTest {
protected:
    void SetUp() override {
        LogbookTest::SetUp();
        std::filesystem::create_directories(app->Paths().GetSettingsDir());
        app->Settings().SetLanguage("English");
        app->SeedStandardFiles();
        clock.utcOffsetMinutes = 120;
        uilogbook::SetDialogHook([this](QDialog& d) {
            dialogs.push_back(QString::fromLatin1(d.metaObject()->className()));
            if (!answerDialog) return int(QDialog::Rejected);
            return answerDialog(d);
        });
    }
    void TearDown() override {
        uilogbook::SetDialogHook({});
        if (doc) doc->RemoveListener(&recorder);
        doc.reset();
        LogbookTest::TearDown();
    }
    // Opens the logbook made from the template and the given SQL.
    void OpenLogbook(const std::string& sql) {
        MakeLogbookFromTemplate(sql);
        doc = std::make_unique<logbook::CLogbookDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        doc->AddListener(&recorder);
    }
    std::string LayoutPath(const std::string& name) { return app->Paths().GetGridLayoutDir() + name + ".lyt"; }

    std::unique_ptr<logbook::CLogbookDoc> doc;
    HintRecorder recorder;
    std::vector<QString> dialogs;
    std::function<int(QDialog&)> answerDialog;
};

// The logbook window (frame with list and input view) over the open logbook.
class LbWindowTest : public LbUiTest {
protected:
    void Open(const std::string& sql) {
        OpenLogbook(sql);
        area = std::make_unique<QMdiArea>();
        area->resize(1000, 800);
        frame = uilogbook::OpenLogbookWindow(*doc, *area, &sound);
        view = frame->InputView();
    }
    void TearDown() override {
        delete frame.data();
        area.reset();
        LbUiTest::TearDown();
    }

    platform::FakeSound sound;
    std::unique_ptr<QMdiArea> area;
    QPointer<uilogbook::CLogbookFrame> frame;
    uilogbook::CLogbookInputView* view = nullptr;
};
