/*
 * Checks the order in which a state machine with named states runs its handlers. States are
 * declared through a chain of calls, and ChangeState, Update and SetActiveState then drive them.
 * Each handler writes a line to a shared journal, so a test compares the whole sequence, including
 * calls that must not happen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/VeryTinyStateMachine.hpp"

using game::VeryTinyStateMachine;

namespace {

class StateMachineTest : public ::testing::Test {
 protected:
  // Builds a state whose three handlers log under its name. The time step is logged in whole
  // milliseconds, so 0.016 becomes "update 16".
  void Declare(const std::string& name) {
    machine.State(name)
        .Enter([this, name] { journal.push_back(name + " enter"); })
        .Update([this, name](float dt) { journal.push_back(name + " update " + std::to_string(static_cast<int>(dt * 1000))); })
        .Exit([this, name] { journal.push_back(name + " exit"); })
        .Build();
  }
  VeryTinyStateMachine machine;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(StateMachineTest, FirstChangeRunsOnlyEnter) {
  Declare("InitBase");
  machine.ChangeState("InitBase");
  EXPECT_EQ(journal, (std::vector<std::string>{"InitBase enter"}));
  EXPECT_EQ(machine.activeState()->name, "InitBase");
}

// Changing to the state that is already active is a full restart: its exit runs, then its enter
// again.
TEST_F(StateMachineTest, ChangeRunsExitThenEnterAlsoForTheSameState) {
  Declare("Aiming");
  Declare("AimOutOfRange");
  machine.ChangeState("Aiming");
  machine.Update(0.016f);
  machine.ChangeState("AimOutOfRange");
  machine.ChangeState("AimOutOfRange");
  EXPECT_EQ(journal, (std::vector<std::string>{"Aiming enter", "Aiming update 16", "Aiming exit",
                                               "AimOutOfRange enter", "AimOutOfRange exit", "AimOutOfRange enter"}));
}

TEST_F(StateMachineTest, AStateWithoutHandlersDoesNothing) {
  machine.State("Empty").Build();
  machine.ChangeState("Empty");
  machine.Update(1.0f);
  Declare("Next");
  machine.ChangeState("Next");
  EXPECT_EQ(journal, (std::vector<std::string>{"Next enter"}));
}

TEST_F(StateMachineTest, SettingAHandlerTwiceKeepsTheSecond) {
  machine.State("S").Enter([this] { journal.push_back("first"); }).Enter([this] { journal.push_back("second"); });
  machine.ChangeState("S");
  EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
}

TEST_F(StateMachineTest, SetActiveStateCallsEnterOnlyWhenAsked) {
  Declare("A");
  Declare("B");
  machine.ChangeState("A");
  // Drops the "A enter" line, so that whatever appears next comes from SetActiveState.
  journal.clear();
  machine.State("C").Enter([this] { journal.push_back("C enter"); }).SetActiveState(false);
  EXPECT_TRUE(journal.empty()) << "no exit of A, no enter of C";
  EXPECT_EQ(machine.activeState()->name, "C");
  Declare("D");
  machine.State("E").Enter([this] { journal.push_back("E enter"); }).SetActiveState(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"E enter"}));
}

TEST_F(StateMachineTest, ANestedChangeRunsCompletelyFirst) {
  machine.State("Launch").Enter([this] {
    journal.push_back("Launch enter begins");
    // "Fly" is declared only after this handler is written, which works because the name is looked
    // up when the change runs.
    machine.ChangeState("Fly");
    journal.push_back("Launch enter ends");
  });
  Declare("Fly");
  machine.ChangeState("Launch");
  EXPECT_EQ(journal, (std::vector<std::string>{"Launch enter begins", "Fly enter", "Launch enter ends"}));
  // The outer change must not set the active state after its enter handler returns, or "Launch"
  // would replace "Fly" here.
  EXPECT_EQ(machine.activeState()->name, "Fly");
}

TEST_F(StateMachineTest, ProgrammingErrorsThrowWithoutRunningHandlers) {
  Declare("A");
  EXPECT_THROW(machine.State("A"), std::invalid_argument);
  // No state is active yet, so there is nothing to update.
  EXPECT_THROW(machine.Update(0.1f), std::logic_error);
  machine.ChangeState("A");
  journal.clear();
  // The name must be looked up before the old state is left: A gets no exit and stays active.
  EXPECT_THROW(machine.ChangeState("Nowhere"), std::out_of_range);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine.activeState()->name, "A");
}
