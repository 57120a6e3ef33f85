// "sk image detail": one image, with the disk space and data centres of its children.
#include <algorithm>
#include <cmath>

#include "cmdline/app.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction.h"
#include "infra_api/datatypes/records/Provisioning_Version1_Transaction_Status.h"
#include "infra_api/datatypes/records/Virtual_Disk_Image_Type.h"
#include "infra_api/datatypes/records/Virtual_Guest_Block_Device_Template_Group_Status.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/image/image_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::image {
namespace {

class Detail final : public ImageCommand {
 public:
  using ImageCommand::ImageCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "Get details for an image",
    .Usage =
        "${COMMAND_NAME} sk image detail IDENTIFIER\n\nEXAMPLE: \n"
        "   ${COMMAND_NAME} sk image detail 12345678\n"
        "   This command displays details of image with ID 12345678.",
    .Run = &kit::Run<Detail>,
};

using i18n::T;

Status Detail::Run(cmdline::Context& context) {
  auto id = ImageIdArgument(context);
  // The argument error is passed on unchanged and carries exit code 1; a failed request below
  // exits with 2.
  if (!id) return Fail(id.error());
  auto image = ImageManager.GetImage(*id);
  if (!image) {
    return Fail(cmdline::NewExitError(
        T("Failed to get image: {{.ImageID}}.\n", {{"ImageID", *id}}) + image.error().message(),
        2));
  }
  // Both totals come from the image's children, not from the image itself. With no children the
  // size stays 0 and the list stays empty.
  std::int64_t total = 0;
  std::vector<std::string> datacenters;
  for (const auto& child : image->Children) {
    if (child.BlockDevicesDiskSpaceTotal) {
      // The fraction is cut off for each child before adding, not once at the end: children of
      // 10.7 and 20.6 give 10 + 20 = 30, not 31.
      total += static_cast<std::int64_t>(
          std::trunc(static_cast<double>(*child.BlockDevicesDiskSpaceTotal)));
    }
    // Both the data centre and its name may be absent, and the record must be tested before its
    // name is read. A child without either adds nothing to the list but still counts towards the
    // size.
    if (child.Datacenter && child.Datacenter->Name) {
      // Names go in one at a time, and the helper's result replaces the list each time.
      datacenters = cells::MergeAndSortSlice(datacenters, {*child.Datacenter->Name});
    }
  }
  // The dash covers a missing record; a record that is there but has no name is left to the
  // formatter.
  std::string status = image->Status ? cells::FormatStringPointer(image->Status->Name) : "-";
  // Two levels can be missing here, and the short-circuit keeps the inner one from being read
  // through an empty outer one.
  std::string transaction =
      image->Transaction && image->Transaction->TransactionStatus
          ? cells::FormatStringPointer(image->Transaction->TransactionStatus->Name)
          : "-";
  std::string type = image->ImageType ? cells::FormatStringPointer(image->ImageType->Name) : "-";
  // Only a flag that is present and equal to 1 makes the image public; an absent flag or another
  // value shows as private.
  bool is_public = image->PublicFlag && *image->PublicFlag == 1;
  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("ID"), cells::FormatIntPointer(image->Id)});
  table->Add({T("global_identifier"), cells::FormatStringPointer(image->GlobalIdentifier)});
  table->Add({T("name"), cells::FormatStringPointer(image->Name)});
  table->Add({T("status"), status});
  table->Add({T("active_transaction"), transaction});
  table->Add({T("account"), cells::FormatIntPointer(image->AccountId)});
  table->Add({T("visibility"), is_public ? T("Public") : T("Private")});
  table->Add({T("type"), type});
  table->Add({T("flex"), cells::FormatBoolPointer(image->FlexImageFlag)});
  table->Add({T("note"), cells::FormatStringPointer(image->Note)});
  table->Add({T("created"), cells::FormatSKTimePointer(image->CreateDate)});
  // The sum is kept in bytes up to this point and converted once for display.
  table->Add({T("disk_space"), cells::B2GB(total)});
  table->Add({T("datacenter"), cells::StringSliceToString(datacenters)});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::image
