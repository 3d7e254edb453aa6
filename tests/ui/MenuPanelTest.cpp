// The menus whose panel holds only a column of buttons: the column fills the panel, with no
// empty band left under it.
#include <gtest/gtest.h>
#include <string>
#include "UiFixture.h"
#include "app/startup/LaunchContent.h"
#include "ui/DrawnItems.h"
#include "ui/menus/InGameMenu.h"
#include "ui/menus/OptionsMenu1.h"
#include "ui/menus/OptionsMenu2.h"

namespace {

class MenuPanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterLaunchContent();
    }
};

TEST_F(MenuPanelTest, TheButtonColumnIsSpreadOverThePanel) {
    const char* menus[] = {"OptionsMenu1", "OptionsMenu2", "InGameMenu"};
    for (const char* name : menus) {
        SCOPED_TRACE(name);
        UIWindowBase* w = nullptr;
        if (std::string(name) == "OptionsMenu1") w = ui->ShowWindow<OptionsMenu1>();
        if (std::string(name) == "OptionsMenu2") w = ui->ShowWindow<OptionsMenu2>();
        if (std::string(name) == "InGameMenu") w = ui->ShowWindow<InGameMenu>();
        ASSERT_TRUE(w);
        RunSeconds(1.5);
        const std::vector<drawn::Box> panels = drawn::Sprites(w->gameObject(), "Panel");
        const std::vector<drawn::Box> insets = drawn::Sprites(w->gameObject(), "Inset");
        ASSERT_EQ(panels.size(), 1u);
        ASSERT_EQ(insets.size(), 1u);
        const drawn::Box panel = panels[0], inset = insets[0];
        std::vector<drawn::Box> buttons;
        for (Transform* c : w->transform()->children())
            if (c->gameObject()->activeSelf() && c->gameObject()->name.rfind("Button", 0) == 0)
                for (const drawn::Box& b : drawn::Sprites(c->gameObject(), c->gameObject()->name)) buttons.push_back(b);
        ASSERT_GE(buttons.size(), 4u);
        const drawn::Box column = drawn::Union(buttons);
        const float tall = panel.top - panel.bottom;
        EXPECT_TRUE(column.Inside(inset)) << drawn::Describe({column, inset});
        // The band under the column is no deeper than a sixth of the panel, and the inset
        // reaches down near the panel's bottom.
        EXPECT_LT(column.bottom - panel.bottom, tall / 6) << drawn::Describe({column, panel});
        EXPECT_LT(inset.bottom - panel.bottom, tall / 8) << drawn::Describe({inset, panel});
        // The gaps above and below the column inside the inset are about alike.
        EXPECT_NEAR(inset.top - column.top, column.bottom - inset.bottom, tall / 12) << drawn::Describe({column, inset});
        ui->CloseAllWindows();
        RunSeconds(1);
    }
}

}  // namespace
