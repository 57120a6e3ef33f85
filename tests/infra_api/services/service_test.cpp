#include "infra_api/services/service.h"

#include <gtest/gtest.h>

#include "infra_api/services/account.h"

namespace zt::infra_api::services {
namespace {

TEST(ServiceMask, WrapsListsAndBracketsUnlessAlreadyAMask) {
  struct Case {
    const char* mask;
    const char* stored;
  } cases[] = {
      {"id,hostname", "mask[id,hostname]"},
      {"datacenter[name]", "mask[datacenter[name]]"},
      {"mask[id]", "mask[id]"},
      {"mask[", "mask["},
      {"mask", "mask"},
      {"id", "id"},
      {"datacenter.name", "datacenter.name"},
      {"id;hostname", "id;hostname"},
      {"", ""},
      {"Mask[id]", "mask[Mask[id]]"},  // the prefix counts letter case
      {" mask[id]", "mask[ mask[id]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(MaskText(c.mask), c.stored);
    EXPECT_EQ(MaskText(MaskText(c.mask)), c.stored);  // a stored mask stays as it is
  }
}

TEST(ServiceSetters, ReturnChangedCopiesAndLeaveTheValueAsItWas) {
  session::Session session;
  Account account = GetAccountService(session);
  Account with_id = account.Id(5);
  EXPECT_EQ(with_id.Options.Id, 5);
  EXPECT_EQ(with_id.Session, &session);
  EXPECT_FALSE(account.Options.Id);

  Account zero = account.Id(0);
  ASSERT_TRUE(zero.Options.Id);  // 0 is an id, not its absence
  EXPECT_EQ(*zero.Options.Id, 0);

  Account chained = account.Id(7).Mask("id,name").Filter("not json").Limit(10).Offset(20);
  EXPECT_EQ(chained.Options.Id, 7);
  EXPECT_EQ(chained.Options.Mask, "mask[id,name]");
  EXPECT_EQ(chained.Options.Filter, "not json");  // looked at by the XML-RPC transport only
  EXPECT_EQ(chained.Options.Limit, 10);
  EXPECT_EQ(chained.Options.Offset, 20);
  EXPECT_EQ(chained.Mask("hostname").Options.Mask, "hostname");  // replaces the mask
  EXPECT_EQ(chained.Options.Mask, "mask[id,name]");
  EXPECT_TRUE(account.Options.Mask.empty() && account.Options.Filter.empty());
  EXPECT_FALSE(account.Options.Limit || account.Options.Offset);
}

}  // namespace
}  // namespace zt::infra_api::services
