// The test program's main: before every test (and before its fixture is
// built) the run-wide state goes back to a fresh start, so no test sees what
// an earlier one left in a class-wide field.
#include <gtest/gtest.h>

#include "app/run_state.h"

namespace {

class FreshRunState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { jb::ResetRunState(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunState);
    return RUN_ALL_TESTS();
}
