// The real world labels (capacity balloons, price signs, fill-bar coins, the
// till's amount, wish counts) with the strings the game puts in them, laid
// out as the UI pass lays them out with the real DejaVu faces: each stays on
// one line inside its box at a readable size, and a balloon's text keeps off
// its icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "harness.h"
#include "render/atlas_image.h"
#include "render/font_face.h"
#include "render/text_layout.h"
#include "tutorial/spawn_text.h"

namespace tt::test {
namespace {

struct Label {
    const char* blueprint;
    const char* text;     // path of the Text below the blueprint's root
    const char* keepOff;  // a sibling the text must not overlap, or null
    std::vector<std::string> strings;
};

// Corners of a rect in its canvas, as an axis-aligned box.
Rect CanvasBox(const RectTransform& rt) {
    Vec2 c[4];
    rt.GetCanvasCorners(c);
    Rect r{c[0], c[0]};
    for (const Vec2& p : c) {
        r.Min = glm::min(r.Min, p);
        r.Max = glm::max(r.Max, p);
    }
    return r;
}

class WorldLabelFitTest : public EngineTest {};

TEST_F(WorldLabelFitTest, EveryLabelFitsItsBoxOnOneLine) {
    const std::string dir = TT_TEST_FONT_DIR;
    if (!std::filesystem::exists(dir + "/DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    render::AtlasImage image;
    image.Reset(2048, 1024);
    render::AtlasPacker packer(2048, 1024);
    render::FontFace regular, bold;
    ASSERT_TRUE(regular.LoadFile(dir + "/DejaVuSans.ttf", image, packer));
    ASSERT_TRUE(bold.LoadFile(dir + "/DejaVuSans-Bold.ttf", image, packer));

    const Label labels[] = {
        {"3DUI/CapacityCanvas", "Balloon/Text", "Balloon/Icon", {"MAX", "0/2", "12/12", "24/24", "x999"}},
        {"Level/ExpansionTile",
         "Locked/Sign/Canvas/Price",
         nullptr,
         {"120 $", "1500 $", "25000 $", "250000 $"}},
        {"3DUI/FillBarCanvas", "CoinText", nullptr, {"$5", "$120", "$25000"}},
        {"Stations/CashRegister", "MoneyCanvas/Amount/Value", nullptr, {"0", "480", "12000"}},
        {"3DUI/WishCanvas", "List1/Wish1/Count", nullptr, {"0/1", "3/4", "10/12"}},
    };
    render::TextLayout layout;
    for (const Label& l : labels) {
        GameObject* root = Instantiate(Resources::Load<Blueprint>(l.blueprint));
        ASSERT_NE(root, nullptr) << l.blueprint;
        Transform* t = root->transform()->Find(l.text);
        ASSERT_NE(t, nullptr) << l.blueprint << " " << l.text;
        Text* text = t->gameObject()->GetComponent<Text>();
        RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
        ASSERT_TRUE(text && rt);
        if (l.keepOff) {
            Transform* other = root->transform()->Find(l.keepOff);
            ASSERT_NE(other, nullptr);
            const Rect a = CanvasBox(*rt), b = CanvasBox(*other->gameObject()->GetComponent<RectTransform>());
            const bool overlap =
                a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
            EXPECT_FALSE(overlap) << l.blueprint << ": the text box lies over " << l.keepOff;
        }
        const render::TextLayoutSettings settings = render::TextLayoutSettings::For(*text);
        for (const std::string& s : l.strings) {
            SCOPED_TRACE(std::string(l.blueprint) + " \"" + s + "\"");
            const render::TextLayoutResult& r =
                layout.Layout(text->bold() ? bold : regular, s, rt->rect(), settings);
            EXPECT_EQ(r.Lines, 1) << "wrapped";
            EXPECT_TRUE(r.Fits) << "runs out of its box";
            EXPECT_LE(r.Size.x, rt->rect().Width() + 1e-4f);
            EXPECT_GE(r.FontSize, 0.4f * text->fontSize()) << "shrunk past reading";
        }
        Object::Destroy(root);
        Frames(1);
    }
}

// The floor text keeps its ends inside the walls by an estimate of its laid-out
// width: never narrower than the real layout of the lines it shows, and not
// so much wider that it moves a text needlessly far from its station.
TEST_F(WorldLabelFitTest, TheFloorTextsWidthEstimateCoversItsRealLayout) {
    const std::string dir = TT_TEST_FONT_DIR;
    if (!std::filesystem::exists(dir + "/DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    render::AtlasImage image;
    image.Reset(2048, 1024);
    render::AtlasPacker packer(2048, 1024);
    render::FontFace bold;
    ASSERT_TRUE(bold.LoadFile(dir + "/DejaVuSans-Bold.ttf", image, packer));
    GameObject* root = Instantiate(Resources::Load<Blueprint>(SpawnText::TEXT_PATH));
    ASSERT_NE(root, nullptr);
    Text* text = root->GetComponentInChildren<Text>(true);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->bold());
    RectTransform* rt = text->rectTransform();
    const char* lines[] = {"SUPPLY DESK: REFILL YOUR FABRIC",
                           "STAIRS: TO ANOTHER FLOOR",
                           "TIPS: A BONUS NOW AND THEN",
                           "VENDING: IT EARNS ON ITS OWN",
                           "ATM: COLLECT THE COINS IT MAKES",
                           "RECEIVE MONEY",
                           "PLACE TICKETS",
                           "GET TICKETS"};
    render::TextLayout layout;
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const render::TextLayoutResult& r =
            layout.Layout(bold, line, rt->rect(), render::TextLayoutSettings::For(*text));
        const float estimate = SpawnText::LaidOutWidth(line, text->fontSize(), rt->rect().Width());
        EXPECT_GE(estimate, r.Size.x);
        EXPECT_LE(estimate, r.Size.x * 1.25f + 0.2f);
    }
    Object::Destroy(root);
    Frames(1);
}

}  // namespace
}  // namespace tt::test
