/*
 * Builds small pieces of view XML and checks the nodes and component fields that come out, then
 * the template expressions alone. Signpost has fields of several kinds, from plain text to
 * references to nodes, so that parsing, styles, parameters and name lookup show in its values. A
 * base or nested asset is defined under a path before the view that names it is built.
 */
#include "platform/scene/ComponentType.h"
#include "platform/scene/XmlTemplate.h"
#include "platform/system/Resources.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

BRAMBLE_NAMED_ENUM(Mood, Calm, Cross);

class Signpost : public Component {
public:
    static void Describe(ComponentType<Signpost>& type) {
        type.Field("words", &Signpost::words);
        type.Field("count", &Signpost::count);
        type.Field("mood", &Signpost::mood);
        type.Field("paint", &Signpost::paint);
        type.Field("targets", &Signpost::targets);
        // A sign attribute on a plain Node gives it a Signpost and sets its words.
        type.Shortcut("sign", "words");
    }

    std::string words;
    int count = 7;
    Mood mood = Mood::Calm;
    Color paint;
    std::vector<Ref<Node>> targets;
    bool wasCreated = false;

protected:
    void WhenCreated() override { wasCreated = true; }
};
BRAMBLE_COMPONENT(Signpost);

// Inherits Describe and with it the same fields, so a derived view can put a Milestone in place of
// a Signpost and keep the values already set.
class Milestone : public Signpost {};
BRAMBLE_COMPONENT(Milestone);

class Views : public StageFixture {
protected:
    // Takes the layout as the first child of a fresh view and returns where it put its own
    // children, in their order.
    static std::vector<Vector2> PlacesOf(const std::string& layout) {
        std::vector<Vector2> places;
        for (const Node* child : Build("<View>" + layout + "</View>").Children()[0]->Children()) {
            places.push_back(child->LocalPosition().XY());
        }
        return places;
    }
};

TEST_F(Views, FieldsComeFromStylesAttributesAndExpressions) {
    Resources::Provide("views/styles/test", ".xml", R"(<Styles><Style name="loud" mood="Cross" count="1"/>
        <Style name="louder" style="loud" paint="#ff000080" words="styled"/></Styles>)");
    // The attribute beats the style, and louder takes mood and count from loud. The loop skips 2
    // and leaves n1 and n3. The targets name a node further down, an empty entry that stays as
    // null, and a bare # for the root, so references are resolved after the tree is built.
    Node& root = Build(R"(<View layer="UI"><Signpost style="louder" words="a\nb" targets="#n3, , #"/>
        <For i="1..3"><Node if="i != 2" name="n{i}" at="{i * 10} 5" sign="hi"/></For></View>)");
    const Signpost& post = *root.Get<Signpost>();
    EXPECT_EQ(root.name, "View");
    EXPECT_EQ(post.words, "a\nb");
    EXPECT_EQ(post.count, 1);
    EXPECT_EQ(post.mood, Mood::Cross);
    EXPECT_EQ(post.paint, (Color{1, 0, 0, 128.0f / 255}));
    ASSERT_EQ(root.Children().size(), 2u);
    const Node& last = *root.Children()[1];
    EXPECT_THAT(post.targets, ElementsAre(&last, nullptr, &root));
    EXPECT_EQ(last.LocalPosition(), (Vector3{30, 5, 0}));
    EXPECT_EQ(last.layer, Layers::UI);
    EXPECT_EQ(last.Get<Signpost>()->words, "hi");
}

TEST_F(Views, ABaseAssetTakesParametersOverridesAndChildren) {
    ViewAsset::Define("test/Frame", R"(<View slot="content"><Params size="100 50"/><Signpost count="1" words="base"/>
        <Signpost name="title" at="0 {size.y / 2}"/><Node name="close"/><Node name="content"/></View>)");
    ViewAsset::Define("test/Dialog", R"(<View base="test/Frame" size="200 80"><Milestone count="2"/>
        <Set node="title" mood="Cross"/><Remove node="close"/><Node name="body"/></View>)");
    // The outermost size wins: 300 120 passes through Dialog to Frame, where title lands at 120 /
    // 2 = 60. Dialog's body goes into the slot named content, while badge asks for title.
    Node& root = Build(R"(<View base="test/Dialog" size="300 120"><Node name="badge" into="title"/></View>)");

    ASSERT_EQ(root.Components().size(), 1u);
    EXPECT_EQ(root.Get<Milestone>()->count, 2);
    EXPECT_EQ(root.Get<Milestone>()->words, "base");
    EXPECT_EQ(root.FindChild("title")->LocalPosition().y, 60);
    EXPECT_EQ(root.FindChild("title")->Get<Signpost>()->mood, Mood::Cross);
    EXPECT_TRUE(root.FindChild("content/body") && root.FindChild("title/badge") && !root.FindChild("close"));
}

TEST_F(Views, EachNestedAssetResolvesItsOwnNames) {
    ViewAsset::Define("kit/Gate",
                      R"(<View><Params beyond=""/><Signpost targets="#post, {beyond}"/><Node name="post"/></View>)");
    Node& root =
        Build(R"(<View><Signpost targets="#post, #b/post"/><Gate name="a" beyond="#b" count="3"/><Gate name="b"/>
        <Node name="deep"><Node><Node name="post"/></Node></Node></View>)");
    // The post nodes inside the gates do not answer to #post out here; a path such as #b/post
    // reaches into one.
    EXPECT_THAT(root.Get<Signpost>()->targets, ElementsAre(root.FindChild("deep/Node/post"), root.FindChild("b/post")));
    // Inside the gate #post is its own node, but #b came from the outer view and is looked up
    // there.
    EXPECT_THAT(root.FindChild("a")->Get<Signpost>()->targets,
                ElementsAre(root.FindChild("a/post"), root.FindChild("b")));
    EXPECT_EQ(root.FindChild("a")->Get<Signpost>()->count, 3);
    EXPECT_EQ(root.FindChild("b")->Get<Signpost>()->count, 7);
}

TEST_F(Views, RowsAndColumnsPlaceTheirChildren) {
    // The row is 20 + 10 + 40 = 70 wide and centred, so it starts at -35 and the centres fall at
    // -25 and 15. The second node's own 3 is added on top.
    EXPECT_THAT(PlacesOf(R"(<Row gap="10"><Node size="20 5"/><Node size="40 5" at="0 3"/></Row>)"),
                ElementsAre(Vector2{-25, 0}, Vector2{15, 3}));
    // Start alignment begins at 0: 10 down, a gap of 4, then the inner row, 30 high by its
    // content, centred at -14 - 15 = -29.
    EXPECT_THAT(PlacesOf(R"(<Column gap="4" align="start"><Node size="10"/><Row><Node size="5 30"/></Row></Column>)"),
                ElementsAre(Vector2{0, -5}, Vector2{0, -29}));
    EXPECT_THAT(PlacesOf(R"(<Row pitch="10 20" wrap="2"><Node/><Node/><Node/></Row>)"),
                ElementsAre(Vector2{-5, 10}, Vector2{5, 10}, Vector2{0, -10}));
}

TEST_F(Views, APrototypeIsReadWithoutEnteringTheScene) {
    const auto* post = ViewAsset::Define("test/List", R"(<View><Signpost count="4"/></View>)").Get<Signpost>();
    EXPECT_EQ(post->count, 4);
    EXPECT_FALSE(post->wasCreated);
    EXPECT_TRUE(Stage::Get().TopLevelNodes().empty());

    // Instantiating a view that is not there gives null and a note among the missing assets, not
    // an exception.
    EXPECT_EQ(Instantiate("../palette"), nullptr);
    EXPECT_THAT(MissingAssets::Take(), ElementsAre("view ../palette"));
}

TEST_F(Views, AWrongAssetFailsWithItsPlaceAndReasonAndLeavesNothing) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Nonsense/>", "unknown component Nonsense"},
        {R"(<Signpost colour="red"/>)", "has no field colour"},
        {R"(<Node colour="red"/>)", "unknown field colour"},
        {R"(<Signpost count="1.5"/>)", "not a whole number"},
        {R"(<Signpost mood="Glum"/>)", "Glum"},
        {R"(<Signpost targets="#nobody"/>)", "no node #nobody"},
        {R"(<Node style="plaid"/>)", "unknown style"},
        {R"(<Node at="{width} 0"/>)", "unknown name"},
        {R"(<Use asset="test/None"/>)", "no view asset test/None"},
        {R"(<Use asset="test/View"/>)", "contains itself"},
        {"<Node></Row>", "mismatch"},
    };
    for (const auto& wrong : cases) {
        EXPECT_THAT([&] { Build("<View>\n\n" + wrong.first + "</View>"); },
                    testing::ThrowsMessage<ViewAssetError>(
                        testing::AllOf(HasSubstr("assets/views/test/View.xml:3: "), HasSubstr(wrong.second))));
    }
    // A view that fails halfway must not leave the nodes it had already made on the stage.
    EXPECT_TRUE(Stage::Get().TopLevelNodes().empty());
}

TEST(Expressions, GiveWhatTheyRead) {
    TemplateScope scope;
    scope.Set("size", "30 40");
    scope.Set("kind", "oak");
    // Operators of one rank run left to right: 10 - 4 - 3 = 3, and 7 % 4 / 2 = 1.5. Half of ff is
    // 127.5, rounded up to 80 in hex. The sine takes degrees, and a doubled brace prints one.
    const std::pair<const char*, const char*> cases[] = {
        {"{1 + 2 * 3 - -1} {(1 + 2) * 3} {10 - 4 - 3} {7 % 4 / 2}", "8 9 3 1.5"},
        {"{size.y - size.x}", "10"},
        {"{kind == 'oak' and not 1 > 2 ? 'yes' : 'no'} {'' or kind}", "yes oak"},
        {"{pick(9, 'a', 'b')}_{pad(7, 3)}", "b_007"},
        {"{mix(#000000, #ff0080, 0.5)} {sin(180)} {{0}", "#800040 0 {0}"},
        {"{iso(1, 0, 10)}", "48.79,26.593"},
    };
    for (const auto& each : cases) EXPECT_EQ(scope.Expand(each.first), each.second);
    for (const char* wrong : {"{kind + 1}", "{1 +}", "{size.z}", "{max(1)}", "{1"}) {
        EXPECT_THROW(scope.Expand(wrong), TemplateError) << wrong;
    }
}

}  // namespace
}  // namespace bramble
