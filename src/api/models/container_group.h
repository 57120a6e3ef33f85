// The container service's container groups (its keys are in upper camel case).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

struct ContainerGroupFields {
  std::string Id;
  std::string Name;
  std::int64_t Port = 0;
  std::vector<std::string> Routes;
  std::string Status;
};

struct ContainerGroup : ContainerGroupFields {};

struct ContainerGroupNumberInstances {
  std::int64_t Current = 0;  // "CurrentSize"
  std::int64_t Desired = 0;
  std::int64_t Min = 0;
  std::int64_t Max = 0;
};

struct ContainerGroupDetail : ContainerGroupFields {
  std::int64_t MemoryInMB = 0;  // "Memory"
  std::vector<std::string> Volumes;
  ContainerGroupNumberInstances NumberInstances;
};

// The body of a resize.
struct ContainerGroupOptions {
  ContainerGroupNumberInstances NumberInstances;
  std::string Autorecovery;  // left out when empty
};

// The body of a route mapping.
struct RouteBoundParams {
  std::string Domain;  // "domain"
  std::string Host;    // "host"
};

void DescribeJson(toolkit::JsonFields& fields, ContainerGroupFields& group);
void DescribeJson(toolkit::JsonFields& fields, ContainerGroup& group);
void DescribeJson(toolkit::JsonFields& fields, ContainerGroupNumberInstances& numbers);
void DescribeJson(toolkit::JsonFields& fields, ContainerGroupDetail& group);
void DescribeJson(toolkit::JsonFields& fields, ContainerGroupOptions& options);
void DescribeJson(toolkit::JsonFields& fields, RouteBoundParams& params);

}  // namespace zt::api::models
