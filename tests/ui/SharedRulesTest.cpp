/*
 * Checks UI rules that do not depend on the toolkit. These cover decoding message box styles into
 * buttons, icon and answer, and the rule that a tab page may be hidden only while another shows.
 * They also cover joining dropped paths, and how RunningHandlers limits window destruction to the
 * instance whose handler runs. WindowEvents dispatch through the bindings current at each event,
 * and the spoken names given to screen readers are checked too. Status-part names are parsed, and
 * each window's layout table must hold every named control, with every parent placed before its
 * children.
 */
#include "ui/ControlNames.h"
#include "ui/DroppedPaths.h"
#include "ui/MessageBoxStyle.h"
#include "ui/RunningHandlers.h"
#include "ui/SpokenName.h"
#include "ui/TabPages.h"
#include "ui/WindowTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lindquay {
namespace {

TEST(SharedRulesTest, BoxStylesDecodeAndOkAloneAlwaysAnswersOk) {
    // Each case gives the style number, the buttons and icon it decodes to, the button reported
    // pressed, and the answer boxAnswer must give.
    struct Case {
        int style;
        BoxButtons buttons;
        BoxIcon icon;
        int pressed;
        int answer;
    };
    // Note and Stop show OK alone, so a press reported as Cancel still answers kOk. Style 6 is
    // drawn as OK alone but keeps kCancel. 0x1000 | 1 decodes as OK/Cancel, because the
    // system-modal bit is ignored.
    const Case cases[] = {
        {MessageBoxStyle::kNote, BoxButtons::Ok, BoxIcon::None, MessageBoxResult::kCancel,
         MessageBoxResult::kOk},
        {MessageBoxStyle::kStop, BoxButtons::Ok, BoxIcon::Stop, MessageBoxResult::kCancel,
         MessageBoxResult::kOk},
        {MessageBoxStyle::kQuestion, BoxButtons::OkCancel, BoxIcon::Question,
         MessageBoxResult::kCancel, MessageBoxResult::kCancel},
        {MessageBoxStyle::kInformation, BoxButtons::Ok, BoxIcon::Information, MessageBoxResult::kOk,
         MessageBoxResult::kOk},
        {4 | 48, BoxButtons::YesNo, BoxIcon::Warning, MessageBoxResult::kNo, MessageBoxResult::kNo},
        // A button set a toolkit can't draw is drawn as OK alone, yet answers what was pressed
        // (the system's box draws Cancel / Try again / Continue); the system-modal bit is not a
        // button set.
        {6, BoxButtons::Ok, BoxIcon::None, MessageBoxResult::kCancel, MessageBoxResult::kCancel},
        {0x1000 | 1, BoxButtons::OkCancel, BoxIcon::None, MessageBoxResult::kCancel,
         MessageBoxResult::kCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(buttonsOf(c.style), c.buttons);
        EXPECT_EQ(iconOf(c.style), c.icon);
        EXPECT_EQ(boxAnswer(c.style, c.pressed), c.answer);
    }
}

TEST(SharedRulesTest, TheLastPageShowingCannotBeHidden) {
    // Both pages show at the start: the first call hides page 0.
    TabPages pages(2);
    EXPECT_TRUE(pages.setVisible(0, false));
    // Refused because hiding page 1 would leave no page showing. The page stays visible.
    EXPECT_FALSE(pages.setVisible(1, false));
    EXPECT_TRUE(pages.isVisible(1));
    // Hiding a page hidden already is no loss, even with one page showing.
    EXPECT_TRUE(pages.setVisible(0, false));
    // Page indexes outside 0 and 1 are refused, whether the call hides or shows.
    EXPECT_FALSE(pages.setVisible(2, true));
    EXPECT_FALSE(pages.setVisible(-1, true));
    EXPECT_TRUE(pages.setVisible(0, true));
    // Once page 0 shows again, page 1 is no longer the last one showing and may be hidden.
    EXPECT_TRUE(pages.setVisible(1, false));
    EXPECT_FALSE(pages.isVisible(1));
}

TEST(SharedRulesTest, DroppedPathsAreOnePathOrEachFollowedByALineBreak) {
    // A single path has no line break. With two or more paths, each one, including the last, is
    // followed by CRLF. An empty list joins to an empty string.
    EXPECT_EQ(joinDroppedPaths({"/a/b.jpg"}), "/a/b.jpg");
    EXPECT_EQ(joinDroppedPaths({"/a", "/b"}), "/a\r\n/b\r\n");
    EXPECT_EQ(joinDroppedPaths({}), "");
}

TEST(SharedRulesTest, AHandlerDestroysOnlyItsOwnInstanceOfItsWindow) {
    RunningHandlers handlers;
    // Outside any handler, every instance may be destroyed.
    EXPECT_TRUE(handlers.mayDestroy(WindowId::RecordEditor, 1));
    handlers.run(WindowId::RecordEditor, 1, [&] {
        // While the handler for RecordEditor instance 1 runs, only instance 1 of that window may
        // go. Other windows, such as Main instance 7, are unaffected.
        EXPECT_TRUE(handlers.mayDestroy(WindowId::RecordEditor, 1));
        EXPECT_FALSE(handlers.mayDestroy(WindowId::RecordEditor, 2));
        EXPECT_TRUE(handlers.mayDestroy(WindowId::Main, 7));
        // The innermost handler of the window decides.
        handlers.run(WindowId::RecordEditor, 2,
                     [&] { EXPECT_TRUE(handlers.mayDestroy(WindowId::RecordEditor, 2)); });
    });
    // The limit ends when run returns.
    EXPECT_TRUE(handlers.mayDestroy(WindowId::RecordEditor, 2));
}

// A window's events run the handlers bound when they come, each for its own instance; a
// handler that rebinds its own click while it runs still finishes.
TEST(SharedRulesTest, WindowEventsRunTheHandlerBoundNowForTheirInstance) {
    RunningHandlers handlers;
    WindowBindings bindings;
    // eventsOf takes a getter rather than a copy, so each event sees the bindings as they stand
    // when it comes. The getter returns a reference to the local bindings, which must outlive
    // events.
    const WindowEvents events = handlers.eventsOf(
        WindowId::RecordEditor, 3, [&bindings]() -> const WindowBindings& { return bindings; });
    std::vector<std::string> ran;

    // With no binding yet, the click does nothing and canClose answers true.
    events.clicked("上传"); // nothing bound: nothing runs
    EXPECT_TRUE(events.canClose()) << "without a close question the window goes";

    // This handler rebinds its own click while it runs. It still finishes ("first finished"), and
    // only the next click runs "second".
    bindings.clicks["上传"] = [&] {
        ran.push_back("first");
        // The handler runs for instance 3, so instance 4 of the same window may not be destroyed.
        EXPECT_FALSE(handlers.mayDestroy(WindowId::RecordEditor, 4));
        bindings.clicks["上传"] = [&] { ran.push_back("second"); };
        ran.push_back("first finished");
    };
    bindings.menuCommands["刷新"] = [&] { ran.push_back("menu"); };
    bindings.canClose = [&] {
        ran.push_back("asked");
        // Answers true only if instance 4 is barred, which shows the close question runs inside a
        // handler for instance 3.
        return !handlers.mayDestroy(WindowId::RecordEditor, 4);
    };
    events.clicked("上传");
    events.clicked("上传");
    events.menuCommand("刷新");
    EXPECT_TRUE(events.canClose()) << "the close question runs for instance 3";
    EXPECT_EQ(ran,
              (std::vector<std::string>{"first", "first finished", "second", "menu", "asked"}));
}

TEST(SharedRulesTest, ScreenReadersHearAValueAfterItsNameAndANoteByItself) {
    using Form = SpokenNaming::Form;
    struct Case {
        SpokenNaming naming;
        const char* shown;
        const char* spoken;
    };
    // ValueAfterName speaks the name, a space and the shown value, or just the name when nothing
    // is shown. NoteOrName speaks the shown note, or the name when the note is empty. Name always
    // speaks the name. An empty name falls back to the shown text.
    const Case cases[] = {
        {{"进度", Form::ValueAfterName}, "12/2000", "进度 12/2000"},
        {{"进度", Form::ValueAfterName}, "", "进度"},
        {{"未能创建的项", Form::NoteOrName}, "未能创建 3 项", "未能创建 3 项"},
        {{"未能创建的项", Form::NoteOrName}, "", "未能创建的项"},
        {{"选项卡", Form::Name}, "文件信息", "选项卡"},
        {{"", Form::ValueAfterName}, "总数", "总数"}, // no name of the table's: its text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spoken);
        EXPECT_EQ(c.naming.spoken(c.shown), c.spoken);
    }
    // The table's own rows pick their form by kind.
    const WindowLayout& main = windowLayout(WindowId::Main);
    // Forms by kind: the mirror progress bar and status part 1 are spoken as a value after a name,
    // the tab control by its name, and status part 2 as a note.
    EXPECT_EQ(SpokenNaming::of(*main.control(controls::kMirrorProgress.name)).form,
              Form::ValueAfterName);
    EXPECT_EQ(SpokenNaming::of(*main.control(controls::kTabControl.name)).form, Form::Name);
    EXPECT_EQ(SpokenNaming::of(main.statusParts[1]).form, Form::ValueAfterName);
    EXPECT_EQ(SpokenNaming::of(main.statusParts[2]).form, Form::NoteOrName);
}

TEST(SharedRulesTest, StatusPartsAreNamedAfterTheBar) {
    // Only "<bar>_<digits>" for a part the bar has is accepted: 0 and 2 map to their numbers. A
    // missing or empty suffix, trailing characters, a minus sign, part 3 and other controls all
    // give -1.
    const std::pair<std::string_view, int> cases[] = {
        {"状态条1_0", 0}, {"状态条1_2", 2},   {"状态条1_3", -1},  {"状态条1_", -1},
        {"状态条1", -1},  {"状态条1_1x", -1}, {"状态条1_-1", -1}, {"按钮4", -1},
    };
    for (const auto& [name, part] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(statusPartOf(name), part);
    }
    // The failed-rows note is status part 2, the part read as NoteOrName above.
    EXPECT_EQ(statusPartOf(controls::kFailedRowsNote.name), 2);
}

TEST(SharedRulesTest, EveryNamedControlAndEveryParentIsInItsWindowsTable) {
    for (const Control& named : {controls::kTabControl,
                                 controls::kListGroup,
                                 controls::kFileList,
                                 controls::kReadButton,
                                 controls::kMirrorButton,
                                 controls::kTreeButton,
                                 controls::kPlaceholderButton,
                                 controls::kMirrorProgressCaption,
                                 controls::kMirrorProgress,
                                 controls::kPlaceholderProgress,
                                 controls::kPlaceholderProgressCaption,
                                 controls::kStatusBar,
                                 controls::kEditorGroup,
                                 controls::kEditorId,
                                 controls::kEditorName,
                                 controls::kEditorSex,
                                 controls::kEditorPost,
                                 controls::kEditorPicture,
                                 controls::kEditorPraise,
                                 controls::kEditorComplaints,
                                 controls::kEditorNeutral,
                                 controls::kEditorProfile,
                                 controls::kEditorConfirm,
                                 controls::kEditorCancel,
                                 controls::kEditorUpload}) {
        SCOPED_TRACE(named.name);
        // Each named control constant must be found by its name in the layout of the window it
        // names.
        EXPECT_NE(windowLayout(named.window).control(named.name), nullptr);
    }
    for (const WindowId window : {WindowId::Main, WindowId::RecordEditor}) {
        const WindowLayout& layout = windowLayout(window);
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
            const ControlLayout& entry = layout.controls[i];
            SCOPED_TRACE(entry.name);
            // control() must return this very entry. A duplicate name earlier in the table would
            // return a different address.
            EXPECT_EQ(layout.control(entry.name), &entry) << "names are unique per window";
            if (!entry.parent.empty()) {
                const ControlLayout* parent = layout.control(entry.parent);
                ASSERT_NE(parent, nullptr);
                // Comparing addresses within one controls vector checks that a parent comes
                // earlier in the table than any child.
                EXPECT_LT(parent, &entry) << "a parent is made before its controls";
            }
        }
    }
}

} // namespace
} // namespace lindquay
