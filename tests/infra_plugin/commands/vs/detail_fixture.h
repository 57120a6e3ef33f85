// The fixture of the "zt sk vs detail" and "zt sk vs credentials" tests: the server's path
// and a server with everything the detail shows.
#pragma once

#include "support/infra_end_to_end.h"

namespace zt::testing {

class VsDetailTest : public InfraEndToEnd {
 protected:
  static constexpr const char* kServer = "Skarneth_Virtual_Guest/123.json";
  // A server with everything the detail shows.
  static constexpr const char* kFull = R"({
  "id": 123, "globalIdentifier": "g-123", "hostname": "web", "domain": "example.com",
  "fullyQualifiedDomainName": "web.example.com", "status": {"name": "Active"},
  "powerState": {"name": "Running"},
  "activeTransaction": {"transactionStatus": {"name": "CLOUD_CONFIGURE"}},
  "datacenter": {"name": "dal10"},
  "operatingSystem": {
    "softwareLicense": {"softwareDescription": {"name": "Orvane", "version": "22.04"}},
    "passwords": [{"username": "root", "password": "s3cret"}, {"username": "ops"}]},
  "maxCpu": 2, "maxMemory": 4096, "primaryIpAddress": "169.0.0.5",
  "privateNetworkOnlyFlag": false, "createDate": "2017-06-01T10:00:00Z",
  "billingItem": {"nextInvoiceTotalRecurringAmount": 10.5,
                  "children": [{"nextInvoiceTotalRecurringAmount": 2}, {},
                               {"nextInvoiceTotalRecurringAmount": 0.25}],
                  "orderItem": {"order": {"userRecord": {"username": "sk-user"}}}},
  "notes": "", "tagReferences": [{"tag": {"name": "a"}}, {"tag": {"name": "b"}}],
  "networkVlans": [{"id": 11, "vlanNumber": 901, "networkSpace": "PUBLIC"}],
  "networkComponents": [
    {"port": 1, "securityGroupBindings": [{"securityGroup": {"id": 7, "name": "web"}}]},
    {"port": 0, "securityGroupBindings": [{"securityGroup": {"id": 8, "name": "db"}}, {}]},
    {"securityGroupBindings": [{"securityGroup": {"id": 9}}]}],
  "dedicatedHost": {"id": 55}
})";
};

}  // namespace zt::testing
