// The toolkit's base runs for every headless test: catalogues, images and
// the configuration classes need it, windows do not exist.
#include <gtest/gtest.h>

#include <wx/init.h>

namespace {

class ToolkitEnvironment : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(wxInitialize()); }
    void TearDown() override { wxUninitialize(); }
};

const testing::Environment* const kToolkit = testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

}  // namespace
