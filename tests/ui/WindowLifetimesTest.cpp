// The lifetimes of the windows, run against the real windows of each toolkit.
#include "ToolkitDriver.h"

#include "ui/ControlNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lindquay {
namespace {

// Every test acts on the record editor and triggers its handlers by clicking this one control, so
// only the bindings differ between tests.
constexpr WindowId kEditor = WindowId::RecordEditor;
constexpr std::string_view kButton = controls::kEditorCancel.name;

class WindowLifetimesTest : public testing::Test {
protected:
    void bind(WindowBindings bindings) { driver->bindWindow(kEditor, std::move(bindings)); }
    UiPort& ui() { return driver->ui(); }
    // Identifies the instance now open, or is null when none is; comparing two results tells a
    // kept window from one made afresh.
    const void* instance() const { return driver->instance(kEditor); }

    std::unique_ptr<test::ToolkitDriver> driver = test::makeToolkitDriver();
};

TEST_F(WindowLifetimesTest, ALoadRunsCreatedBeforeShowingAndAnOpenWindowIsOnlyBroughtToTheFront) {
    int created = 0;
    // Starts true so that a created handler that never ran cannot pass the later check; only a run
    // that finds the window still hidden clears it.
    bool visibleWhenCreated = true;
    WindowBindings bindings;
    bindings.created = [&] {
        ++created;
        visibleWhenCreated = driver->isVisible(kEditor);
    };
    bind(std::move(bindings));
    ui().loadWindow(kEditor);
    ASSERT_NE(instance(), nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(visibleWhenCreated);
    EXPECT_TRUE(driver->isVisible(kEditor));

    // A second load while the window is open must hand back the same instance and leave created at
    // 1.
    const void* first = instance();
    ui().loadWindow(kEditor);
    EXPECT_EQ(instance(), first);
    EXPECT_EQ(created, 1);
}

TEST_F(WindowLifetimesTest, ADestroyedWindowGoesAtTheNextEventPassAndALoadMeanwhileMakesItAfresh) {
    int created = 0;
    bool openAfterDestroy = false;
    bool reload = false;
    WindowBindings bindings;
    bindings.created = [&] { ++created; };
    bindings.clicks.emplace(kButton, [&] {
        ui().destroyWindow(kEditor);
        ui().destroyWindow(kEditor); // marked already
        // Read inside the handler, before any event pass, so it shows that the marked window is
        // still there.
        openAfterDestroy = instance() != nullptr;
        if (reload) {
            ui().loadWindow(kEditor);
        }
    });
    bind(std::move(bindings));
    ui().loadWindow(kEditor);

    driver->click(kEditor, kButton);
    EXPECT_TRUE(openAfterDestroy);
    EXPECT_NE(instance(), nullptr) << "it goes only at the next event pass";
    driver->passEvents();
    EXPECT_EQ(instance(), nullptr);

    ui().loadWindow(kEditor);
    reload = true;
    driver->click(kEditor, kButton);
    // Counted: the first load made 1, the load just above made 2, and the handler's reload made 3,
    // all before any pass.
    EXPECT_EQ(created, 3) << "the marked window was made afresh at once";
    driver->passEvents();
    // A second pass shows that the old instance's pending destruction does not fall on its
    // successor on a later pass either.
    driver->passEvents();
    EXPECT_NE(instance(), nullptr) << "the pass closes no window made afresh";
    EXPECT_TRUE(driver->isVisible(kEditor));
}

// A handler outlives its window: here its own window is made afresh while it runs. Its later
// request to destroy its window must leave the new instance open.
TEST_F(WindowLifetimesTest, AHandlerClosesOnlyItsOwnInstance) {
    WindowBindings bindings;
    bindings.clicks.emplace(kButton, [&] {
        ui().destroyWindow(kEditor);
        ui().loadWindow(kEditor); // another instance, opened while the handler runs
        ui().destroyWindow(kEditor);
    });
    bind(std::move(bindings));
    ui().loadWindow(kEditor);
    const void* first = instance();

    // The click marks the first instance, opens a second and asks again; after the pass only the
    // second must remain.
    driver->click(kEditor, kButton);
    driver->passEvents();
    ASSERT_NE(instance(), nullptr);
    EXPECT_NE(instance(), first);
    EXPECT_TRUE(driver->isVisible(kEditor));
}

TEST_F(WindowLifetimesTest, ADropsHandlerRunsAfterTheDropReturnsForTheInstanceDroppedOn) {
    std::vector<std::string> dropped;
    WindowBindings bindings;
    bindings.filesDropped = [&](const std::string& files) { dropped.push_back(files); };
    bind(std::move(bindings));
    // Registering needs an open instance and succeeds once per instance, so it is tried while
    // closed, for the first time, then again.
    EXPECT_FALSE(ui().registerDropTarget(kEditor)) << "not open";
    ui().loadWindow(kEditor);
    ASSERT_TRUE(ui().registerDropTarget(kEditor));
    EXPECT_FALSE(ui().registerDropTarget(kEditor)) << "a drop area already";

    ASSERT_TRUE(driver->dropFiles(kEditor, {"a.jpg", "b.png"}));
    EXPECT_TRUE(dropped.empty()) << "the drop returns before its handler runs";
    driver->passEvents();
    ASSERT_EQ(dropped.size(), 1u);
    // Each name is looked for with the CR LF that ends it in the handler's one string, so both
    // files and their terminators are checked.
    EXPECT_NE(dropped[0].find("a.jpg\r\n"), std::string::npos);
    EXPECT_NE(dropped[0].find("b.png\r\n"), std::string::npos);
}

// Dropped on an instance that is gone before the drop's handler comes: the drop is let go.
TEST_F(WindowLifetimesTest, ADropOnAWindowGoneBeforeItsHandlerIsLetGo) {
    // Fills the side of a case that does nothing, before or after the drop.
    const auto nothing = [] {};
    struct Case {
        const char* what;
        std::function<void()> beforeTheDrop;
        std::function<void()> afterTheDrop;
    };
    const Case cases[] = {
        {"made afresh after the drop", nothing, [&] { driver->click(kEditor, kButton); }},
        {"destroyed before the drop, in the same pass", [&] { ui().destroyWindow(kEditor); },
         nothing},
        {"closed by its user after the drop", nothing, [&] { driver->closeAsUser(kEditor); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int dropped = 0;
        WindowBindings bindings;
        // Bound afresh in each case, so the handlers count into and act on this case's own
        // variables.
        bindings.filesDropped = [&](const std::string&) { ++dropped; };
        bindings.clicks.emplace(kButton, [&] {
            ui().destroyWindow(kEditor);
            ui().loadWindow(kEditor);
        });
        bind(std::move(bindings));
        ui().loadWindow(kEditor);
        ASSERT_TRUE(ui().registerDropTarget(kEditor));
        c.beforeTheDrop();
        // In the second case the window is only marked, so the drop still finds it open and
        // succeeds.
        ASSERT_TRUE(driver->dropFiles(kEditor, {"c.jpg"}));
        c.afterTheDrop();
        driver->passEvents();
        EXPECT_EQ(dropped, 0);
        // Where an instance remains, such as the one the click made in the first case, it must
        // accept a drop area of its own.
        if (instance() != nullptr) {
            EXPECT_TRUE(ui().registerDropTarget(kEditor)) << "a new instance is no drop area yet";
        }
        // Destroying and passing events leaves no window, so the next case's load makes a new
        // instance.
        ui().destroyWindow(kEditor);
        driver->passEvents();
        ASSERT_EQ(instance(), nullptr);
    }
}

} // namespace
} // namespace lindquay
