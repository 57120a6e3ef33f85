// What every catalog command holds: the UI, the plug-in context and a repository of its
// own, all set by Setup just before Run.
#pragma once

#include <memory>

#include "catalog_plugin/api/repository.h"
#include "catalog_plugin/commands/command.h"

namespace zt::catalog_plugin::commands::kit {

class CatalogCommand : public Command {
 public:
  void Setup(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) override {
    ui_ = &ui;
    context_ = &context;
    repository_ = api::NewResourceCatalogRepository(context);
  }

 protected:
  sdk::terminal::UI* ui_ = nullptr;
  sdk::plugin::PluginContext* context_ = nullptr;
  std::unique_ptr<api::ResourceCatalogRepository> repository_;
};

}  // namespace zt::catalog_plugin::commands::kit
