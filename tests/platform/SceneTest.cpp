/*
 * Checks the life of nodes and components: creation, start, frame phases, routines, messages,
 * scene loads, cloning and destruction, along with the rotation maths underneath. A Diarist writes
 * a line to one app-wide diary at each step of its life, and a test takes the diary to compare the
 * exact order. Its hooks let a test act in the middle of a frame or a destruction. Nodes are
 * destroyed at the end of a frame unless DestroyNow is used, so many checks depend on when Frame
 * or Run is called.
 */
#include "foundation/Console.h"
#include "foundation/Time.h"
#include "platform/scene/ComponentType.h"
#include "platform/system/Scenes.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Diary {
    std::vector<std::string> lines;
};

// Empties the diary as it reads it, so each check sees just the lines since the one before. Calls
// that ignore the result serve to drop the lines of the setup.
std::vector<std::string> TakeDiary() { return std::exchange(AppWide<Diary>::Get().lines, {}); }

struct Verdict {
    bool closed = false;
};

// Component that records what happens to it, prefixed with its node's name. Describe gives the
// names by which XML attributes and messages reach it. Take is registered four times with
// different parameters, so the argument's type has to choose the handler, and OnSceneLoaded leads
// to the text handler, which notes the scene's name.
class Diarist : public Component {
public:
    static void Describe(ComponentType<Diarist>& type) {
        type.Field("priority", &Diarist::priority);
        type.Field("friend", &Diarist::companion);
        type.Handler("Plain", &Diarist::Plain);
        type.Handler("Take", &Diarist::TakeNumber);
        type.Handler("Take", &Diarist::TakeText);
        type.Handler("Take", &Diarist::TakeDiarist);
        type.Handler("Take", &Diarist::TakeVerdict);
        type.Handler("OnSceneLoaded", &Diarist::TakeText);
    }

    void Note(const std::string& what) const { AppWide<Diary>::Get().lines.push_back(node().name + " " + what); }

    int priority = 0;
    Ref<Diarist> companion;
    // Off by default, because a line for each step would swamp the tests about creation and
    // destruction.
    bool notesSteps = false;
    // Called in the frame step, after the step is noted. It may destroy this very component, so
    // nothing here touches the component once the hook returns.
    std::function<void()> onFrame;
    std::function<void()> onDestroyed;

protected:
    void WhenCreated() override { Note("created"); }
    void WhenEnabled() override { Note("enabled"); }
    void WhenDisabled() override { Note("disabled"); }
    // Adds the priority unless it is 0, so that two components on one node can be told apart:
    // "start1" and "start".
    void Start() override { Note("start" + (priority ? std::to_string(priority) : "")); }
    int StartPriority() const override { return priority; }
    void FixedStep() override { NoteStep("fixed"); }
    void LateStep() override { NoteStep("late"); }
    void FrameStep() override {
        NoteStep("frame");
        if (onFrame) onFrame();
    }
    void WhenDestroyed() override {
        Note("destroyed");
        if (onDestroyed) onDestroyed();
    }

private:
    void NoteStep(const char* step) const {
        if (notesSteps) Note(step);
    }
    void Plain() { Note("plain"); }
    void TakeNumber(int number) { Note(std::to_string(number)); }
    void TakeText(const std::string& text) { Note(text); }
    void TakeDiarist(Diarist* other) { Note("met " + other->node().name); }
    void TakeVerdict(Verdict& verdict) { verdict.closed = true; }
};
BRAMBLE_COMPONENT(Diarist);

// Has no registration of its own, so messages can reach it only through what its base class
// describes.
class UnregisteredDiarist : public Diarist {};

// Counts the times it is resumed, not the start: the first wait comes before the first increment.
// The counter belongs to the caller and must outlive the routine.
Routine CountFrames(int* count) {
    for (;; ++*count) co_await NextFrame();
}

Routine NoteWaits(Diarist* diarist) {
    co_await NextFrame();
    diarist->Note("routine");
    co_await EndOfFrame();
    diarist->Note("end");
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_LT(Vector3::Distance(actual, expected), 2e-3f) << actual.x << " " << actual.y << " " << actual.z;
}

using Scene = StageFixture;

// With 90 degrees about each axis, the x axis goes to y by the turn about Z, to z by the turn
// about X and back to x by the turn about Y. Another order would end elsewhere. The angles must
// come back between 0 and 360, so 350 may not return as -10, and a pitch of 90, where two turns
// share an axis, must also survive.
TEST(Rotations, EulerAnglesTurnAboutZThenXThenYAndComeBack) {
    ExpectNear(Quaternion::FromEuler({0, 90, 0}) * Vector3{0, 0, 1}, {1, 0, 0});
    ExpectNear(Quaternion::FromEuler({90, 0, 0}) * Vector3{0, 0, 1}, {0, -1, 0});
    ExpectNear(Quaternion::FromEuler({90, 90, 90}) * Vector3{1, 0, 0}, {1, 0, 0});
    for (const Vector3 angles : {Vector3{48, 315, 0}, {10, 170, 200}, {350, 20, 30}, {90, 45, 0}}) {
        ExpectNear(Quaternion::FromEuler(angles).ToEuler(), angles);
    }
}

// Straight up and straight down are the hard cases, since the up direction then gives no hint of
// which way is sideways. A zero vector has no direction at all and yields the default rotation.
TEST(Rotations, LookingCopesWithEveryDirection) {
    for (const Vector3 forward :
         {Vector3{1, 2, 3}, {0, 0, -1}, {-1, 0, -0.1f}, {0, 1, 0}, {0, -5, 0}, {0.1f, -1, -1}}) {
        ExpectNear(Quaternion::Looking(forward) * Vector3{0, 0, 1}, forward.Normalized());
    }
    ExpectNear(Quaternion::Looking({1, 0, 0}) * Vector3{0, 1, 0}, {0, 1, 0});
    EXPECT_EQ(Quaternion::Looking({}), Quaternion{});
}

TEST_F(Scene, ReparentingKeepsTheWorldPoseUnlessAskedOtherwise) {
    Node& parent = Build(R"(<View at="5 1 2" euler="0 90 0" scale="-2 2 2"/>)");
    Node& child = Build(R"(<View at="1 2 3" euler="0 30 0"/>)");
    child.SetParent(&parent);
    ExpectNear(child.Position(), {1, 2, 3});
    ExpectNear(child.Euler(), {0, 30, 0});
    // The parent's scale of -2, 2, 2 has to be undone in the child, mirroring included, for its
    // world size to stay 1.
    ExpectNear(child.LocalScale(), {-0.5f, 0.5f, 0.5f});

    parent.MoveBy({0, 10, 0});
    ExpectNear(child.Position(), {1, 12, 3});
    const Vector3 local = child.LocalPosition();
    // Now the local numbers are kept and the world pose is not: what was the position under the
    // parent becomes the position in the world.
    child.SetParentKeepingLocal(nullptr);
    ExpectNear(child.Position(), local);

    // A scale of 0 cannot be inverted, yet a point in the flattened plane must still be converted
    // back to 3, 4, 0.
    parent.SetLocalScale({2, 2, 0});
    child.SetParent(&parent);
    child.SetPosition(parent.LocalToWorld({3, 4, 0}));
    ExpectNear(child.LocalPosition(), {3, 4, 0});
    // Would make a loop, as the child already hangs from this node, so it must be refused and the
    // node stays without a parent.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
}

// The unnamed Diarist inside outer becomes a second component of that same node, which is why
// outer appears twice. The higher priority starts first among the components of one node, but the
// inner node's 9 does not overtake its parent.
TEST_F(Scene, ComponentsAreCreatedAtOnceAndStartedLaterParentsFirst) {
    Node& root = Build(R"(<View><Diarist name="sleeper" active="false"/>
        <Diarist name="outer"><Diarist name="inner" priority="9"/><Diarist priority="1"/></Diarist></View>)");
    EXPECT_THAT(TakeDiary(), ElementsAre("outer created", "outer created", "inner created", "outer enabled",
                                         "outer enabled", "inner enabled"));
    Frame();
    EXPECT_THAT(TakeDiary(), ElementsAre("outer start1", "outer start", "inner start9"));

    // An inactive node's components are not even created until it is first activated. Switched off
    // again before the next frame, this one must not start, and destroying it does not report a
    // second disabling.
    Node& sleeper = *root.FindChild("sleeper");
    sleeper.SetActive(true);
    sleeper.SetActive(false);
    Frame();
    sleeper.DestroyNow();
    EXPECT_THAT(TakeDiary(),
                ElementsAre("sleeper created", "sleeper enabled", "sleeper disabled", "sleeper destroyed"));
}

TEST_F(Scene, AFrameRunsItsPhasesInOrder) {
    auto& diarist = Node::Create("a").Add<Diarist>();
    Frame();
    TakeDiary();
    // A frame of 0.11 seconds holds one fixed step of 0.1, so "fixed" appears once.
    Time::SetFixedDelta(0.1f);
    diarist.notesSteps = true;
    diarist.StartRoutine(NoteWaits(&diarist));
    Stage::Get().onPointerPhase.Add(&diarist, [&diarist] { diarist.Note("pointer"); });
    // Marked before the frame begins, the node still goes through all the phases and is taken away
    // after the end-of-frame routines.
    diarist.node().Destroy();
    Stage::Get().RunFrame(0.11f);
    EXPECT_THAT(TakeDiary(), ElementsAre("a fixed", "a pointer", "a frame", "a routine", "a late", "a end",
                                         "a disabled", "a destroyed"));
}

TEST_F(Scene, ADestroyedNodeLastsUntilTheFrameEnds) {
    Node& root = Node::Create();
    const Ref<Node> child = root.AddChild("child");
    const Ref<Diarist> inner = child->AddChild().Add<Diarist>();
    const Ref<Node> timed = root.AddChild();
    bool couldReachParent = false;
    // The inner component hears of its end while the reference to the node above it still holds,
    // so it can use that node for cleaning up.
    inner->onDestroyed = [&] { couldReachParent = static_cast<bool>(child); };

    child->Destroy();
    // Asking twice must do no more than asking once. Until the frame ends the node can still be
    // found, although everything below it is marked as well.
    child->Destroy();
    timed->DestroyAfter(0.5f);
    EXPECT_TRUE(inner->IsMarkedForDestruction());
    EXPECT_EQ(root.FindChild("child"), child.Get());
    // After 0.4 seconds the timed node is still there; another 0.2 passes its limit of 0.5.
    Run(0.4f);
    EXPECT_FALSE(child || inner);
    EXPECT_TRUE(couldReachParent && timed);
    Run(0.2f);
    EXPECT_THAT(root.Children(), IsEmpty());
}

TEST_F(Scene, AComponentMayDestroyAnythingFromItsOwnCallbacks) {
    Node& root = Node::Create();
    auto& first = root.AddChild().Add<Diarist>();
    auto& second = root.AddChild().Add<Diarist>();
    // The component removes itself while its own step is running and then uses itself again, so
    // its memory has to last until the callback returns.
    first.onFrame = [&] {
        first.RemoveSelfNow();
        first.Note("still here");
    };
    // Takes the second component along before its turn in this frame, so the stage must skip it
    // while going through its steps.
    first.onDestroyed = [&] { root.DestroyNow(); };
    second.onFrame = [] { ADD_FAILURE() << "stepped after its destruction"; };
    // Adds a new child to a node that is being destroyed. The child must go too, which the empty
    // stage after two frames shows.
    second.onDestroyed = [&] { second.node().AddChild().Add<Diarist>(); };
    Frames(2);
    EXPECT_THAT(Stage::Get().TopLevelNodes(), IsEmpty());
}

TEST_F(Scene, MessagesPickTheHandlerByArgumentAndReachInactiveNodes) {
    Node& root = Node::Create("a");
    Diarist& diarist = root.AddChild("b").Add<UnregisteredDiarist>();
    root.SetActive(false);
    TakeDiary();
    Verdict verdict;
    EXPECT_FALSE(root.Send("Plain"));
    // No handler takes a truth value, and it must not pass as the number 1.
    EXPECT_FALSE(root.Broadcast("Take", true));
    // A handler without parameters accepts a message with an argument and drops it. The number 2.9
    // below is cut to 2 for the whole number handler.
    root.Broadcast("Plain", "ignored");
    root.Broadcast("Take", 2.9f);
    root.Broadcast("Take", "text");
    root.Broadcast("Take", &diarist);
    // Passed by address and received by reference, so the handler writes into the test's own
    // verdict.
    root.Broadcast("Take", &verdict);
    // Without a target the message starts at the given node. That child has no handler, and it is
    // b above it that notes the message.
    MessageTarget{nullptr, "Plain"}.Send(diarist.node().AddChild());
    EXPECT_THAT(TakeDiary(), ElementsAre("b plain", "b 2", "b text", "b met b", "b plain"));
    EXPECT_TRUE(verdict.closed);
}

// Disabling the component stops neither routine, so both count 2 frames. Deactivating the node
// ends the plain one for good and pauses the lasting one, which counts 3 more after waking and
// makes 5. Destroying the node ends it too.
TEST_F(Scene, DeactivationEndsRoutinesButOnlyPutsLastingOnesToSleep) {
    auto& host = Node::Create().Add<Diarist>();
    int plain = 0;
    int lasting = 0;
    host.StartRoutine(CountFrames(&plain));
    host.StartLastingRoutine(CountFrames(&lasting));
    host.SetEnabled(false);
    Frames(2);
    host.node().SetActive(false);
    EXPECT_FALSE(host.StartRoutine(CountFrames(&plain)).IsRunning());
    Frames(5);
    host.node().SetActive(true);
    Frames(3);
    host.node().DestroyNow();
    Frames(3);
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(lasting, 5);
}

TEST_F(Scene, ASceneLoadWaitsForTheNextFrameAndSparesSurvivors) {
    ViewAsset::Define("scenes/Meadow", "<View/>");
    const Ref<Node> doomed = Node::Create();
    Node& survivor = Node::Create("keeper");
    survivor.survivesSceneLoads = true;
    survivor.Add<Diarist>();
    Frame();
    TakeDiary();

    // The load is only requested here, so the old nodes last until the next frame, which replaces
    // them and tells the survivor the scene's name.
    Scenes::Get().Load("Meadow");
    EXPECT_TRUE(doomed);
    Frame();
    EXPECT_FALSE(doomed);
    EXPECT_NE(Node::Find("/Meadow"), nullptr);
    EXPECT_EQ(Scenes::Get().CurrentName(), "Meadow");
    EXPECT_THAT(TakeDiary(), ElementsAre("keeper Meadow"));
}

TEST_F(Scene, AFailingCallbackIsReportedAndTheOthersStillRun) {
    std::vector<std::string> reported;
    Console::OnMessage().AddUnowned([&](const ConsoleMessage& message) { reported.push_back(message.text); });
    int steps = 0;
    // The component that throws is created first, so the count below shows that the frame went on
    // to the next one. The error must arrive once in the console with its text.
    Node::Create().Add<Diarist>().onFrame = [] { throw std::runtime_error("oops"); };
    Node::Create().Add<Diarist>().onFrame = [&] { ++steps; };
    Frame();
    EXPECT_THAT(reported, ElementsAre(testing::HasSubstr("oops")));
    EXPECT_EQ(steps, 1);
}

TEST_F(Scene, ACloneRemapsReferencesIntoItselfAndKeepsTheOthers) {
    Node& root = Build(R"(<View><Diarist name="outsider"/><Diarist name="pair" friend="#twin" priority="3">
        <Diarist name="twin" friend="#outsider"/></Diarist></View>)");
    // The pair refers to a node inside the copied part, so the copy must point to its own twin.
    // The twin refers to a node outside, which is not copied, so the reference stays with the
    // original outsider.
    const Node& copy = root.FindChild("pair")->Clone();
    const Diarist& first = *copy.Get<Diarist>();
    EXPECT_EQ(first.priority, 3);
    EXPECT_EQ(&first.companion->node(), copy.FindChild("twin"));
    EXPECT_EQ(&first.companion->companion->node(), root.FindChild("outsider"));
}

}  // namespace
}  // namespace bramble
