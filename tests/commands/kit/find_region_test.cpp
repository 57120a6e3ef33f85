/*
 * Checks how FindRegion turns the three possible repository replies into a region or an error
 * text. A reply can be a region, an empty optional for an unknown name, or a failure. FixedRegions
 * returns the chosen reply and records the name it was asked for.
 */
#include "commands/kit/find_region.h"

#include <gtest/gtest.h>

#include "api/repositories/region_repository.h"

namespace zt::commands::kit {
namespace {

// Answers FindRegionByName from a fixed result.
class FixedRegions final : public api::repositories::RegionRepository {
 public:
  explicit FixedRegions(Result<std::optional<api::models::Region>> by_name)
      : by_name_(std::move(by_name)) {}
  // The look-ups other than by name return nothing, so a FindRegion that used one of them could
  // not yield the expected region.
  Result<std::optional<api::models::Region>> FindRegionById(std::string_view) override {
    return std::nullopt;
  }
  Result<std::optional<api::models::Region>> FindRegionByName(std::string_view name) override {
    asked = std::string(name);
    // Returns a copy, so the stored reply stays intact for a further call.
    return by_name_;
  }
  Result<std::vector<api::models::Region>> PublicRegions() override {
    return std::vector<api::models::Region>{};
  }
  Result<std::vector<api::models::Region>> Regions() override {
    return std::vector<api::models::Region>{};
  }
  std::string asked;

 private:
  Result<std::optional<api::models::Region>> by_name_;
};

TEST(FindRegionTest, ReturnsTheRegionOrSaysWhyNot) {
  api::models::Region found;
  found.Id = "qelt:rk:us-south";
  found.Name = "us-south";
  // A null error marks the case that must succeed. The "100% broken" case shows that the cause is
  // inserted as plain text: a percent sign in it must not be read as a format directive.
  struct Case {
    const char* name;
    Result<std::optional<api::models::Region>> reply;
    const char* error;
  } cases[] = {
      {"found", std::optional<api::models::Region>(found), nullptr},
      {"unknown name", std::optional<api::models::Region>(),
       "Region 'US-Mars' was not found. Use 'zt regions' to view all the available regions."},
      {"failed look-up, percent kept", Fail("100% broken"),
       "Could not find region 'US-Mars': 100% broken"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixedRegions repository(c.reply);
    auto region = FindRegion(repository, "US-Mars");
    // The name must reach the repository as typed, capitals included.
    EXPECT_EQ(repository.asked, "US-Mars");
    if (c.error == nullptr) {
      ASSERT_TRUE(region.has_value()) << region.error().message();
      EXPECT_EQ(*region, found);
    } else {
      ASSERT_FALSE(region.has_value());
      EXPECT_EQ(region.error().message(), c.error);
    }
  }
}

}  // namespace
}  // namespace zt::commands::kit
