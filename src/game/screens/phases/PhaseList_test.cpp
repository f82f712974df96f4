/*
 * Builds a list under an inactive holder, lets one frame run its start step and compares the
 * children of the list area with an expected order. Stand-alone recording cards take the place of
 * the special ones, so placement and set-up are checked without their purchase logic. The cases
 * cover both special cards, neither of them, and a project too short to reach either.
 */
#include "game/screens/phases/PhaseList.h"

#include <string>
#include <utility>
#include <vector>

#include "game/kit/ProjectListCard.h"
#include "game/screens/phases/PhaseFixture.h"

namespace orvane {
namespace {

// A special card that only records its set-up.
class RecordingCard : public ProjectListCard {
    ORVANE_COMPONENT(RecordingCard, ProjectListCard)
public:
    using ProjectListCard::ProjectListCard;
    // Keeps the address, so a test can tell that the card got the project in the balance itself
    // and not a copy.
    void Init(const SingleProjectData& data) override { projectData = &data; }

protected:
    bool BecameAvailable() override { return false; }
    void OnPurchased() override {}
};

class PhaseListTest : public PhaseFixture {
protected:
    PhaseList* MakeList(bool specialCards) {
        SceneObject* holder = world->CreateObject("PhaseList");
        // The holder stays inactive until the fields are filled in, because the list's creation
        // step already needs the container to clear it.
        holder->SetActive(false);
        container = world->CreateObject("Content", holder);
        // No expected order contains these two, so each test also checks that old children are
        // removed.
        world->CreateObject("left over 1", container);
        world->CreateObject("left over 2", container);
        auto* list = holder->AddComponent<PhaseList>(context());
        list->projectList = &projects;
        list->phaseDataList = &phases;
        list->phasePrefab = CardTemplate();
        if (specialCards) {
            // The pairs hold the addresses of the list's template fields, so assigning through the
            // pointer fills in the list and not a copy.
            for (auto [prefab, name] :
                 {std::pair{&list->unlockGlobalFundsPrefab, "GlobalFunds"},
                  std::pair{&list->completeProjectPrefab, "CompleteProject"}}) {
                *prefab = ObjectTemplate(name, [this](SceneObject& root) {
                    root.AddComponent<RecordingCard>(context());
                });
            }
        }
        list->container = MakeRef(container);
        holder->SetActive(true);
        return list;
    }
    // The list area, cards by their phase number.
    std::vector<std::string> Order() const {
        std::vector<std::string> order;
        for (size_t i = 0; i < container->childCount(); ++i) {
            const SceneObject* child = container->GetChild(i);
            const Phase* phase = child->GetComponent<Phase>();
            // Phase cards are listed by number and others by object name, which lets one list of
            // strings describe both kinds.
            order.push_back(phase != nullptr ? std::to_string(phase->phaseNumber) : child->name());
        }
        return order;
    }

    SceneObject* container = nullptr;
};

TEST_F(PhaseListTest, BuildsEveryPhaseWithTheSpecialCardsInPlace) {
    MakeList(true);
    Ticks(1);
    // Funds turn global after phase 9, completion follows phase 10.
    const std::vector<std::string> expected{
        "1",  "2",  "3",  "4",  "5", "6", "7", "8", "9", "GlobalFunds", "10", "CompleteProject",
        "11", "12", "13", "14", "15"};
    EXPECT_EQ(Order(), expected);
    // Nine phase cards fill slots 0 to 8 and the funds card slot 9, so phase 10 sits in slot 10
    // and the completion card in slot 11.
    EXPECT_EQ(container->GetChild(10)->name(), "PhaseCard 10");
    // Both special cards are set up with the current project as soon as they are placed.
    for (const size_t slot : {9u, 11u}) {
        const auto* card = container->GetChild(slot)->GetComponent<RecordingCard>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->projectData, &projects.GetProject(1)) << "slot " << slot;
    }
    for (size_t i = 0; i < container->childCount(); ++i) {
        if (const Phase* phase = container->GetChild(i)->GetComponent<Phase>()) {
            EXPECT_TRUE(phase->initialised);
        }
    }
}

TEST_F(PhaseListTest, UnsetSpecialCardsAreLeftOut) {
    MakeList(false);
    Ticks(1);
    std::vector<std::string> expected;
    for (int n = 1; n <= 15; ++n) {
        expected.push_back(std::to_string(n));
    }
    EXPECT_EQ(Order(), expected);
}

TEST_F(PhaseListTest, CardsFollowTheProjectsPhaseCount) {
    // Both special templates are set, yet the loop ends at phase 4 and never reaches phase 9 or
    // 10.
    projects.projects[0].phases.resize(4);
    MakeList(true);
    Ticks(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"1", "2", "3", "4"}));
}

}  // namespace
}  // namespace orvane
