/*
 * Lays out the usage of one or more orgs as console tables, regrouped by what was used instead of
 * by org and space. For each kind of resource the reporter walks the orgs and their spaces,
 * collects unit usages with pointers to their currency, region and space, and then prints them
 * under the resource's name. Nothing is copied or summed: the collected entries point into the
 * caller's records, which must stay unchanged until printing ends. The billable and non-billable
 * sides go through the same methods, told apart by a flag.
 */
#include "commands/billing/org_usage_report.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "commands/billing/kit.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::billing {
namespace {

// One unit usage with the place it comes from.
struct UnitUsage {
  // These point into the usage records and own nothing. The currency is held for each entry
  // because it belongs to an org's record, so rows of one table may carry different currencies.
  const api::models::UnitUsage* unit;
  const std::string* currency_code;
  const std::string* region;
  const std::string* space_name;
};

// One container instance with its units, kept together so that its rows are printed next to each
// other.
struct ContainerInstanceUsage {
  const std::string* instance_name;
  std::vector<UnitUsage> units;
};

// Like the container entry, with the plan added, since service instances under one heading may be
// on different plans.
struct ServiceInstanceUsage {
  const std::string* instance_name;
  const std::string* plan_id;
  std::vector<UnitUsage> units;
};

// Groups by key, kept in the order their keys were first met; linear in the entries.
template <class T>
class OrderedGroups {
 public:
  // Returns the list for the key, creating it at first sight. Use the reference at once: a later
  // call with a new key may grow groups_ and leave it dangling.
  std::vector<T>& Group(const std::string& key) {
    // The current size is the index the new group will get. For the keys a, b, a the first two
    // calls store 0 and 1; the third adds nothing and finds 0 again, so the order stays a, b.
    auto [at, added] = index_.try_emplace(key, groups_.size());
    if (added) groups_.emplace_back(key, std::vector<T>());
    return groups_[at->second].second;
  }
  const std::vector<std::pair<std::string, std::vector<T>>>& groups() const { return groups_; }

 private:
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::pair<std::string, std::vector<T>>> groups_;
};

template <class T>
const std::vector<T>& Items(const api::models::UsageList<T>& list) {
  // An absent list is served by one static empty vector, so callers can loop without a test and
  // the returned reference stays valid. For a list that is present the result refers into it, and
  // the list must outlive the loop.
  static const std::vector<T> kNone;
  return list ? *list : kNone;
}

class OrgUsageReporter {
 public:
  OrgUsageReporter(sdk::terminal::UI& ui, const toolkit::Time& month_date, const toolkit::Time& now,
                   const std::vector<api::models::OrgUsage>& usages)
      : util_(ui), ui_(ui), monthDate_(month_date), now_(now), usages_(usages) {}

  // Goes kind by kind, with the billable table before the non-billable one, where the account
  // report prints one whole side after the other.
  void print() {
    util_.PrintHeader(ReportTitle("Monthly Organizations Usage", monthDate_));
    const bool billable = show(true);
    const bool non_billable = show(false);
    if (billable) printRuntimesUsage(true);
    if (non_billable) printRuntimesUsage(false);
    if (billable) printContainersUsage(true);
    if (non_billable) printContainersUsage(false);
    if (billable) printServicesUsage(true);
    if (non_billable) printServicesUsage(false);
  }

 private:
  static const api::models::OrgUsageFields& side(const api::models::OrgUsage& usage,
                                                 bool billable) {
    return billable ? usage.BillableUsage : usage.NonBillableUsage;
  }

  // A side is shown once an org has a space listed on it, even a space without entries. Its three
  // sections then appear, with a "No reported" line where nothing was found.
  bool show(bool billable) const {
    for (const auto& usage : usages_) {
      if (!Items(side(usage, billable).Spaces).empty()) return true;
    }
    return false;
  }

  // Calls visit(usage, space) for every space of the side, in walking order.
  template <class Visit>
  void walk(bool billable, Visit&& visit) const {
    for (const auto& usage : usages_) {
      for (const auto& space : Items(side(usage, billable).Spaces)) visit(usage, space);
    }
  }

  // Stores addresses, so it must be given elements of usages_ themselves. The loops that call it
  // bind by const reference for this reason; looping by value would leave pointers to dead copies.
  static UnitUsage placed(const api::models::UnitUsage& unit, const api::models::OrgUsage& usage,
                          const api::models::SpaceUsage& space) {
    return {&unit, &usage.CurrencyCode, &usage.Region, &space.SpaceName};
  }

  std::string chargeHeader() const { return ChargeHeader(monthDate_, now_); }

  // Builds the cells in column order: name, unit label, quantity, charge, region, space. With
  // "web", GB-HOURS, 1.5 and a cost of 2 in USD, the row begins web, GB-hours, 1.5, 2.00 USD.
  // Without the label the second cell is missing, and the table's header must match.
  static std::vector<std::string> row(std::string first, const UnitUsage& u, bool with_label) {
    std::vector<std::string> cells{std::move(first)};
    if (with_label) cells.push_back(MappedUnitLabel(u.unit->Unit));
    cells.push_back(FormattedQuantity(u.unit->Quantity));
    cells.push_back(ChargeLabel(u.unit->Cost, *u.currency_code));
    cells.push_back(*u.region);
    cells.push_back(*u.space_name);
    return cells;
  }

  void printRuntimesUsage(bool billable) {
    util_.PrintSubHeader("Runtime", billable);
    OrderedGroups<UnitUsage> groups;
    walk(billable, [&](const api::models::OrgUsage& usage, const api::models::SpaceUsage& space) {
      for (const auto& app : Items(space.Applications)) {
        for (const auto& unit : Items(app.Units)) {
          // Grouping is by application name, so applications of the same name in different spaces
          // or orgs get adjacent rows; the Region and Space columns tell them apart.
          groups.Group(app.ApplicationName).push_back(placed(unit, usage, space));
        }
      }
    });
    if (groups.groups().empty()) {
      ui_.Say("No reported runtime usage at the end of the billing cycle.");
      return;
    }
    auto table = ui_.Table({"Instance", "Unit", "Usage", chargeHeader(), "Region", "Space"});
    for (const auto& [name, entries] : groups.groups()) {
      for (const auto& entry : entries) table->Add(row(name, entry, true));
    }
    table->Print();
    ui_.Say("");
  }

  // Usage can be reported for a container's instances and for the container itself. The two are
  // gathered in one walk but printed apart: instances in one table with names, the container's own
  // units in a table for each unit code.
  void printContainersUsage(bool billable) {
    util_.PrintSubHeader("Containers", billable);
    std::vector<ContainerInstanceUsage> instances;
    std::vector<UnitUsage> container_units;
    walk(billable, [&](const api::models::OrgUsage& usage, const api::models::SpaceUsage& space) {
      for (const auto& container : Items(space.Containers)) {
        for (const auto& instance : Items(container.Instances)) {
          ContainerInstanceUsage entry{&instance.InstanceName, {}};
          for (const auto& unit : Items(instance.Units))
            entry.units.push_back(placed(unit, usage, space));
          instances.push_back(std::move(entry));
        }
        for (const auto& unit : Items(container.Units)) {
          container_units.push_back(placed(unit, usage, space));
        }
      }
    });
    // The message needs both lists to be empty; with just one filled, the other's table is left
    // out without a word.
    if (instances.empty() && container_units.empty()) {
      ui_.Say("No reported containers usage at the end of the billing cycle.");
      return;
    }
    if (!instances.empty()) {
      auto table = ui_.Table({"Instance", "Unit", "Usage", chargeHeader(), "Region", "Space"});
      for (const auto& instance : instances) {
        for (const auto& unit : instance.units)
          table->Add(row(*instance.instance_name, unit, true));
      }
      table->Print();
      ui_.Say("");
    }
    if (!container_units.empty()) {
      OrderedGroups<UnitUsage> by_unit;
      // Groups by the raw code, not its label, so two codes with the same label, such as INSTANCE
      // and PLAN, keep separate tables.
      for (const auto& unit : container_units) by_unit.Group(unit.unit->Unit).push_back(unit);
      for (const auto& [code, entries] : by_unit.groups()) {
        util_.PrintSubSubHeader(MappedUnitLabel(code));
        auto table = ui_.Table({"Usage", chargeHeader(), "Region", "Space"});
        for (const auto& entry : entries) {
          auto cells = row("", entry, false);
          // The heading already names the unit and these units have no instance name, so the empty
          // first cell is removed to leave the four cells of this header.
          cells.erase(cells.begin());
          table->Add(cells);
        }
        table->Print();
        ui_.Say("");
      }
    }
  }

  void printServicesUsage(bool billable) {
    util_.PrintSubHeader("Services", billable);
    OrderedGroups<ServiceInstanceUsage> groups;
    walk(billable, [&](const api::models::OrgUsage& usage, const api::models::SpaceUsage& space) {
      for (const auto& service : Items(space.Services)) {
        for (const auto& instance : Items(service.Instances)) {
          ServiceInstanceUsage entry{&instance.InstanceName, &instance.PlanId, {}};
          for (const auto& unit : Items(instance.Units))
            entry.units.push_back(placed(unit, usage, space));
          // The key is the offering's name, so instances of one service from all orgs and spaces
          // walked share a heading and a table.
          groups.Group(service.ServiceOfferingName).push_back(std::move(entry));
        }
      }
    });
    if (groups.groups().empty()) {
      ui_.Say("No reported services usage at the end of the billing cycle.");
      return;
    }
    for (const auto& [name, entries] : groups.groups()) {
      util_.PrintSubSubHeader(name);
      auto table =
          ui_.Table({"Instance", "Plan", "Unit", "Usage", chargeHeader(), "Region", "Space"});
      for (const auto& instance : entries) {
        for (const auto& unit : instance.units) {
          auto cells = row(*instance.instance_name, unit, true);
          // Puts the plan after the instance name: name, unit, usage and the rest become name,
          // plan, unit, usage and the rest, seven cells to match the seven headers.
          cells.insert(cells.begin() + 1, *instance.plan_id);
          table->Add(cells);
        }
      }
      table->Print();
      ui_.Say("");
    }
  }

  ConsoleReporterUtil util_;
  sdk::terminal::UI& ui_;
  toolkit::Time monthDate_;
  toolkit::Time now_;
  const std::vector<api::models::OrgUsage>& usages_;
};

}  // namespace

// The reporter lives for this one statement, so the caller's records need to stay valid just for
// the length of the call.
void PrintOrgUsageReport(sdk::terminal::UI& ui, const toolkit::Time& month_date,
                         const toolkit::Time& now,
                         const std::vector<api::models::OrgUsage>& usages) {
  OrgUsageReporter(ui, month_date, now, usages).print();
}

}  // namespace zt::commands::billing
