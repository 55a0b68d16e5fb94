/*
 * Exercises RecordEditor's add, modify, delete and picture storing through a scripted UI and a
 * temporary run directory that holds the cache database and an Image folder. The fixture puts
 * three cache_file rows in the list and three 员工 rows in the table, so what the list shows differs
 * from what confirm writes. Modify copies list cells into the editor's boxes, while confirm writes
 * to 员工 by whatever ID the ID box holds. Results are checked in the UI log, the 员工 table and the
 * files in Image.
 */
#include "admin/RecordEditor.h"

#include "ScriptedUi.h"
#include "SqlFile.h"
#include "SymbolicLink.h"
#include "TempFolder.h"
#include "db/FileList.h"
#include "db/SqliteDB.h"
#include "text/Encoding.h"
#include "ui/ControlNames.h"
#include "ui/MessageBoxStyle.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace lindquay {
namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;

class RecordEditorTest : public testing::Test {
protected:
    // 员工 uses autoincrement, so the next insert after the three seeded rows gets ID 4, and SQLite
    // never reuses a deleted ID.
    RecordEditorTest() {
        test::runSql(
            databaseFile,
            "create table cache_file (ID integer primary key, parent_path, server_filename, "
            "file_size); insert into cache_file values (1, '\\', 'a', 1), (2, '\\', 'b', 2),"
            "(3, '\\docs\\', '报告.pdf', 1024);"
            "create table 员工 (ID integer primary key autoincrement, 姓名, 性别, 职务, 图片, "
            "好评, 差评, 一般, 简介);"
            "insert into 员工 (姓名, 好评) values ('甲', 1), ('乙', 2), ('丙', 3)");
        // Created here so that picture copies land in an existing folder.
        fs::create_directory(runDirectory.path() / "Image");
        EXPECT_TRUE(db.open(cacheDatabasePath(runDirectory.programPath()), false));
        // List rows hold path, name and size. As later steps show, the scripted list's cell 0
        // holds the ID and cell 2 the name.
        ui.setRows({{"\\", "a", "1"}, {"\\", "b", "2"}, {"\\docs\\", "报告.pdf", "1024"}});
    }

    // The fields as a freshly made editor window holds them.
    void setStoredFields() {
        for (const auto& [control, text] :
             std::vector<std::pair<Control, std::string>>{{controls::kEditorId, ""},
                                                          {controls::kEditorName, ""},
                                                          {controls::kEditorSex, ""},
                                                          {controls::kEditorPost, ""},
                                                          {controls::kEditorPicture, "0"},
                                                          {controls::kEditorPraise, "0"},
                                                          {controls::kEditorComplaints, "0"},
                                                          {controls::kEditorNeutral, "0"},
                                                          {controls::kEditorProfile, "暂无介绍"}}) {
            ui.setEditText(control, gb18030(text));
        }
    }
    // Reads 员工 back as one "ID|姓名|…|简介" string per row in ID order. NULL columns read as empty, so
    // a seeded row looks like "1|甲||||1|||".
    std::vector<std::string> employees() {
        std::vector<std::string> rows;
        SqliteDataset cursor = db.query(gb18030("select * from 员工 order by ID"));
        cursor.isOpen();
        for (cursor.next(); !cursor.isEnd(); cursor.next()) {
            std::string row;
            for (const char* column :
                 {"ID", "姓名", "性别", "职务", "图片", "好评", "差评", "一般", "简介"}) {
                row +=
                    (row.empty() ? "" : "|") + gb18030ToUtf8Lossy(cursor.readText(gb18030(column)));
            }
            rows.push_back(row);
        }
        return rows;
    }

    test::TempFolder runDirectory;
    std::string databaseFile = runDirectory.hostPath("BaiduYunCacheFileV0.db");
    test::ScriptedUi ui;
    SqliteDB db;
    EditorState state;
    FileList fileList{ui, db, cacheDatabasePath(runDirectory.programPath()), [](int) {}};
    // The last argument is the run directory the picture store works in; one case passes
    // std::nullopt instead.
    RecordEditor editor{ui, db, fileList, state, runDirectory.programPath()};
};

TEST_F(RecordEditorTest, AddingWritesTheRecordCopiesThePictureAndClosesTheEditor) {
    test::writeFile(runDirectory.path() / "photo.jpg", "JPEG");
    editor.onAddRecord();
    editor.onEditorCreated();
    setStoredFields();
    ui.setEditText(controls::kEditorName, gb18030("张三"));
    ui.setEditText(controls::kEditorSex, gb18030("男"));
    ui.setEditText(controls::kEditorPost, gb18030("经理"));
    // The drop only puts the path into the picture box; the copy into Image happens on confirm.
    editor.onFilesDropped(runDirectory.programPath("photo.jpg"));
    editor.onConfirmClicked();

    EXPECT_EQ(employees().back(), "4|张三|男|经理|Image\\张三.jpg|0|0|0|暂无介绍");
    EXPECT_EQ(test::readFile(runDirectory.path() / "Image" / test::utf8Path("张三.jpg")), "JPEG");
    const Log log = ui.log();
    // onAddRecord sets things up and onEditorCreated fills the new window: load, window caption,
    // button text, then drop target.
    EXPECT_EQ(Log(log.begin(), log.begin() + 4),
              (Log{"load editor", "caption editor: 新增用户", "caption 按钮_确定: 添加",
                   "drop target editor"}));
    EXPECT_EQ(log[4], "box 提示 64: 添加成功！");
    // After the success box the list is cleared for reloading, and the editor is destroyed last.
    EXPECT_EQ(log[5], "clear rows") << "the list is loaded again";
    EXPECT_EQ(log.back(), "destroy editor");
}

TEST_F(RecordEditorTest, ModifyingShowsTheSelectedListRowAndAnUnchangedConfirmFails) {
    ui.selected = 2;
    editor.onModifyRecord();
    editor.onEditorCreated();
    EXPECT_EQ(ui.edit(controls::kEditorId), "3");
    EXPECT_EQ(ui.edit(controls::kEditorName), "\\docs\\");
    EXPECT_EQ(ui.edit(controls::kEditorSex), "报告.pdf");
    EXPECT_EQ(ui.edit(controls::kEditorPost), "1024");
    EXPECT_EQ(ui.edit(controls::kEditorPraise), "");
    EXPECT_EQ(ui.caption(controls::kEditorWindow), "用户信息修改");

    ui.clearLog();
    editor.onConfirmClicked();
    EXPECT_EQ(ui.log(), (Log{"box 提示 16: 操作失败！错误内容提示near \",\": syntax error"}));
    EXPECT_EQ(ui.edit(controls::kEditorPicture), "Image\\\\docs\\.jpg");
    EXPECT_EQ(employees().size(), 3u);
}

// The list's hidden isdir cell is none of its columns: the editor's slots past the shown ones
// stay empty.
TEST_F(RecordEditorTest, ModifyingTakesOnlyTheColumnsTheListShows) {
    // Row 0 gives slot 0 the value 1, slots 1 to 3 the three shown cells, and the fourth cell's 1
    // goes nowhere.
    ui.setRows({{"\\", "docs", "0", "1"}});
    ui.selected = 0;
    editor.onModifyRecord();
    EXPECT_EQ(state.recordBuffer,
              (std::array<std::string, EditorState::kRecordSlots>{"1", "\\", "docs", "0"}));
}

// A cell the database gave malformed would come back from the edit box with U+FFFD in place of
// its bytes and be written over the record: such a row is not edited.
TEST_F(RecordEditorTest, ARowWithATextThatCouldNotBeReadIsNotOpenedForModifying) {
    // The name cell becomes b followed by a byte that cannot be read.
    ui.setCellText(1, 2, std::string("b") + kUnreadableByte);
    ui.selected = 1;
    ui.clearLog();
    editor.onModifyRecord();
    EXPECT_EQ(ui.log(), (Log{"box 提示 16: 记录中有无法读取的文字，不能修改！"}));
    EXPECT_TRUE(state.recordBuffer[2].empty()) << "nothing copied";
}

TEST_F(RecordEditorTest, ModifyingChangesOnlyTheNamedRecord) {
    ui.selected = 1;
    editor.onModifyRecord();
    editor.onEditorCreated();
    setStoredFields();
    // The ID box decides the record, so only row 2 is rewritten; the hostile name is stored as
    // plain text, and the fields left empty come back empty.
    ui.setEditText(controls::kEditorId, "2");
    ui.setEditText(controls::kEditorName, gb18030("x'; delete from 员工; --"));
    ui.setEditText(controls::kEditorPraise, "9");
    editor.onConfirmClicked();
    EXPECT_EQ(employees(),
              (std::vector<std::string>{
                  "1|甲||||1|||",
                  "2|x'; delete from 员工; --|||Image\\x'; delete from 员工; --.jpg|9|0|0|暂无介绍",
                  "3|丙||||3|||"}));
    EXPECT_EQ(ui.log().back(), "destroy editor");
}

TEST_F(RecordEditorTest, NumberFieldsThatAreNoNumbersAreRefusedBeforeAnythingRuns) {
    struct Case {
        Control field;
        std::string text;
        std::string reason;
    };
    const Case cases[] = {{controls::kEditorPraise, "1 or 1=1", "好评只能填写数字"},
                          {controls::kEditorComplaints, "0,姓名='x'", "差评只能填写数字"},
                          {controls::kEditorNeutral, "1); drop table 员工; --", "一般只能填写数字"},
                          {controls::kEditorId, "1 or 1=1", "ID只能填写数字"}};
    // Setting the mode directly sends confirm down the update path without opening the editor
    // window.
    state.editorMode = gb18030("修改");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        setStoredFields();
        // The ID is valid, so each round's refusal comes from the one bad field it sets.
        ui.setEditText(controls::kEditorId, "1");
        ui.setEditText(c.field, gb18030(c.text));
        ui.clearLog();
        editor.onConfirmClicked();
        // Refusals use the same failure box as SQLite errors, with the field's reason as the error
        // text.
        EXPECT_EQ(ui.log(), (Log{"box 提示 16: 操作失败！错误内容提示" + c.reason}));
    }
    // Nothing ran, so the table still holds its three seeded rows unchanged.
    EXPECT_EQ(employees().size(), 3u);
    EXPECT_EQ(employees().front(), "1|甲||||1|||");
}

TEST_F(RecordEditorTest, DeletingAsksThenRemovesOnlyTheSelectedRecord) {
    ui.selected = 1;
    // The confirmation box is answered from messageBoxAnswers; Cancel leaves the table as it was.
    ui.messageBoxAnswers = {MessageBoxResult::kCancel};
    editor.onDeleteRecord();
    EXPECT_EQ(employees().size(), 3u);

    ui.messageBoxAnswers = {MessageBoxResult::kOk};
    // OK on list index 1 deletes 员工 ID 2, again the index plus one.
    editor.onDeleteRecord();
    EXPECT_EQ(employees(), (std::vector<std::string>{"1|甲||||1|||", "3|丙||||3|||"}));
    EXPECT_EQ(ui.log()[2], "box 提示 64: 删除成功！");

    ui.clearLog();
    // With no selection the ID is empty, and "delete from 员工 where ID=" fails in SQLite as
    // incomplete input.
    ui.selected = -1;
    editor.onDeleteRecord();
    EXPECT_EQ(ui.log(), (Log{"box 提示 33: 你确定要删除吗？",
                             "box 提示 16: 操作失败！错误内容提示incomplete input"}));

    ui.clearLog();
    ui.setRows({{"\\", "a", "1"}});
    // The delete reads its ID from cell 0 of the selected row, so a non-number there is refused
    // before anything runs and both rows stay.
    ui.setCellText(0, 0, "1 or 1=1");
    ui.selected = 0;
    editor.onDeleteRecord();
    EXPECT_EQ(ui.log().back(), "box 提示 16: 操作失败！错误内容提示ID只能填写数字");
    EXPECT_EQ(employees().size(), 2u);
}

TEST_F(RecordEditorTest, AWriteOnAClosedConnectionFailsWithoutSqlitesMessage) {
    // On a closed connection the failure box carries an empty error text, because SQLite gives no
    // message.
    db.close();
    editor.onAddRecord();
    setStoredFields();
    ui.clearLog();
    editor.onConfirmClicked();
    EXPECT_EQ(ui.log(), (Log{"box 提示 16: 操作失败！错误内容提示"}));
}

TEST_F(RecordEditorTest, DroppedFilesAreTakenOnlyWhenTheyNameAJpg) {
    struct Case {
        std::string dropped;
        bool taken;
    };
    // As these cases show, a drop is taken when a lowercase .jpg appears anywhere in it, and the
    // whole dropped text then goes into the box unchanged.
    const Case cases[] = {{"/p/a.jpg", true},
                          {"/p/a.JPG", false},
                          {"/p/a.jpg\r\n/p/b.png\r\n", true},
                          {"/p/x.jpgs/readme.txt", true},
                          {"/p/b.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped);
        // The box is reset each round so a refused drop can be seen leaving 0 in place.
        ui.setEditText(controls::kEditorPicture, "0");
        ui.clearLog();
        editor.onFilesDropped(gb18030(c.dropped));
        EXPECT_EQ(ui.edit(controls::kEditorPicture), c.taken ? c.dropped : "0");
        EXPECT_EQ(ui.log(), c.taken ? Log{} : Log{"box 提示 16: 目前只支持.jpg格式的图片"});
    }
}

TEST_F(RecordEditorTest, UploadCopiesTheChosenPictureAndRemembersTheChoice) {
    test::writeFile(runDirectory.path() / "pics" / "me.jpg", "ME");
    editor.onAddRecord();
    editor.onEditorCreated();
    setStoredFields();
    ui.setEditText(controls::kEditorName, gb18030("王五"));
    // The first dialog picks me.jpg; the second is cancelled.
    ui.fileDialogAnswers = {runDirectory.programPath("pics/me.jpg"), std::nullopt};
    editor.onUploadClicked();
    EXPECT_EQ(test::readFile(runDirectory.path() / "Image" / test::utf8Path("王五.jpg")), "ME");
    EXPECT_EQ(ui.edit(controls::kEditorPicture), "Image\\王五.jpg");

    ui.setEditText(controls::kEditorPicture, "0");
    editor.onUploadClicked(); // cancelled: nothing changes
    EXPECT_EQ(ui.edit(controls::kEditorPicture), "0");
    const Log log = ui.log();
    // Each dialog opens in the run directory with the .jpg filter. The bracket holds the previous
    // choice: empty on the first call, me.jpg's path on the second.
    const std::string dialog =
        "file dialog " + runDirectory.path().string() + " 图片格式（*.jpg）|*.jpg";
    EXPECT_EQ(log[log.size() - 2], dialog + " []");
    EXPECT_EQ(log.back(), dialog + " [" + (runDirectory.path() / "pics/me.jpg").string() + "]");
}

TEST_F(RecordEditorTest, APictureNeverLeavesTheImageFolder) {
    test::writeFile(runDirectory.path() / "pics" / "me.jpg", "ME");
    // Mode and fields are set directly, without onEditorCreated, so storePicture can be called on
    // its own.
    state.editorMode = gb18030("添加");
    setStoredFields();
    ui.setEditText(controls::kEditorName, gb18030("../escaped"));
    ui.setEditText(controls::kEditorPicture, runDirectory.programPath("pics/me.jpg"));
    // ../escaped would reach outside Image, so nothing is copied anywhere, though the box still
    // gets the composed name.
    editor.storePicture();
    EXPECT_FALSE(fs::exists(runDirectory.path() / "escaped.jpg"));
    EXPECT_EQ(std::distance(fs::directory_iterator(runDirectory.path() / "Image"),
                            fs::directory_iterator()),
              0);
    EXPECT_EQ(ui.edit(controls::kEditorPicture), "Image\\../escaped.jpg");
}

TEST_F(RecordEditorTest, PictureNamesThatWouldLeaveTheFolderAreRefusedOthersCopied) {
    test::writeFile(runDirectory.path() / "pics" / "me.jpg", "ME");
    const struct {
        std::string name;     // a program text
        const char* storedAs; // UTF-8 file name in Image, or nullptr: nothing copied
    } cases[] = {
        {"..\\x", nullptr},
        {"..", nullptr},
        {".", nullptr},
        {"\x80/x", nullptr}, // the one-byte euro sign, then a slash
        {"\x80\\x", nullptr},
        {gb18030("診"), "診.jpg"}, // D4 5C: its second byte is no separator
        {gb18030("张三"), "张三.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::utf8(c.name));
        // Image is emptied before each case so the count below sees only that case's copy.
        for (const auto& entry : fs::directory_iterator(runDirectory.path() / "Image")) {
            fs::remove(entry.path());
        }
        ui.setEditText(controls::kEditorName, c.name);
        ui.setEditText(controls::kEditorPicture, runDirectory.programPath("pics/me.jpg"));
        editor.storePicture();
        const auto stored = std::distance(fs::directory_iterator(runDirectory.path() / "Image"),
                                          fs::directory_iterator());
        if (c.storedAs == nullptr) {
            EXPECT_EQ(stored, 0);
        } else {
            EXPECT_EQ(stored, 1);
            EXPECT_EQ(test::readFile(runDirectory.path() / "Image" / test::utf8Path(c.storedAs)),
                      "ME");
        }
    }
    // The source is never moved or changed, and no refused name left a file in the run directory.
    EXPECT_EQ(test::readFile(runDirectory.path() / "pics" / "me.jpg"), "ME");
    EXPECT_FALSE(fs::exists(runDirectory.path() / "x.jpg"));
    EXPECT_FALSE(fs::exists(runDirectory.path() / "Image.jpg"));

    // Where a folder "€" exists, "€/x" would put the picture into it.
    fs::create_directory(runDirectory.path() / "Image" / test::utf8Path("€"));
    ui.setEditText(controls::kEditorName, "\x80/x");
    ui.setEditText(controls::kEditorPicture, runDirectory.programPath("pics/me.jpg"));
    editor.storePicture();
    // The folder stays empty: the name is refused for its separator, whether or not such a folder
    // exists.
    EXPECT_TRUE(fs::is_empty(runDirectory.path() / "Image" / test::utf8Path("€")));
}

TEST_F(RecordEditorTest, WithoutARunDirectoryNoPictureIsCopied) {
    test::TempFolder startedIn;
    const fs::path before = fs::current_path();
    // The current directory now holds its own Image folder, so a copy made relative to the working
    // directory would show up there.
    fs::current_path(startedIn.path());
    fs::create_directory(startedIn.path() / "Image");
    test::writeFile(runDirectory.path() / "pics" / "me.jpg", "ME");
    // With no run directory, storePicture copies nothing, neither into the current directory nor
    // into the root.
    RecordEditor homeless{ui, db, fileList, state, std::nullopt};
    ui.setEditText(controls::kEditorName, gb18030("张三"));
    ui.setEditText(controls::kEditorPicture, runDirectory.programPath("pics/me.jpg"));
    homeless.storePicture();
    EXPECT_TRUE(fs::is_empty(startedIn.path() / "Image"));
    EXPECT_FALSE(fs::exists("/Image/张三.jpg"));
    // Restores the working directory for the cases that follow.
    fs::current_path(before);
}

// The picture store's file may already be a link, or the very file being stored.
TEST_F(RecordEditorTest, APictureIsNeverWrittenThroughALinkNorCutWhenItIsItsOwnSource) {
    test::writeFile(runDirectory.path() / "pics" / "me.jpg", "ME");
    test::writeFile(runDirectory.path() / "victim.txt", "keep me");
    // Image's 甲.jpg is a symbolic link to victim.txt; storing 甲's picture must neither write
    // through it nor replace it.
    ASSERT_TRUE(test::makeSymbolicLink(runDirectory.path() / "victim.txt",
                                       runDirectory.path() / "Image" / test::utf8Path("甲.jpg")));
    ui.setEditText(controls::kEditorName, gb18030("甲"));
    ui.setEditText(controls::kEditorPicture, runDirectory.programPath("pics/me.jpg"));
    editor.storePicture();
    EXPECT_EQ(test::readFile(runDirectory.path() / "victim.txt"), "keep me");
#ifndef _WIN32 // under Wine a link of the Linux side to a file shows as that file
    EXPECT_TRUE(fs::is_symlink(runDirectory.path() / "Image" / test::utf8Path("甲.jpg")));
#endif

    // 乙's picture already sits in Image and is chosen as its own source, so storing must leave its
    // bytes intact.
    test::writeFile(runDirectory.path() / "Image" / test::utf8Path("乙.jpg"), "PICTURE");
    ui.setEditText(controls::kEditorName, gb18030("乙"));
    ui.setEditText(controls::kEditorPicture, runDirectory.programPath("Image/乙.jpg"));
    editor.storePicture();
    EXPECT_EQ(test::readFile(runDirectory.path() / "Image" / test::utf8Path("乙.jpg")), "PICTURE");
}

} // namespace
} // namespace lindquay
