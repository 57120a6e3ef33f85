// "sk image list": the public images, then the private ones, filtered by name.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Virtual_Disk_Image_Type.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/image/image_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::image {
namespace {

class List final : public ImageCommand {
 public:
  using ImageCommand::ImageCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kListFlags[] = {
    {kString, "name", "Filter on image name", false},
    {kBool, "public", "Display only public images", false},
    {kBool, "private", "Display only private images", false},
};

}  // namespace

extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List all images on your account",
    .Usage =
        "${COMMAND_NAME} sk image list [OPTIONS]\n\nEXAMPLE: \n"
        "   ${COMMAND_NAME} sk image list --public\n"
        "   This command lists all public images on current account.",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

using i18n::T;

Status List::Run(cmdline::Context& context) {
  bool only_public = context.Bool("public");
  bool only_private = context.Bool("private");
  // The two switches exclude each other: each one turns off the other's listing below, so together
  // they would leave nothing to fetch. The check comes before any request is made.
  if (only_public && only_private) {
    return Fail(cmdline::NewExitError(
        T("Incorrect Usage: [--public] is not allowed with [--private]."), 1));
  }
  std::string name = context.String("name");
  // A listing that is skipped leaves its vector empty, so the loops below need no further test of
  // the switches.
  std::vector<managers::Image> public_images;
  std::vector<managers::Image> private_images;
  // With no switch both listings run; --public keeps only this one and --private only the next.
  if (!only_private) {
    auto listed = ImageManager.ListPublicImages(name);
    // A failure here ends the command before the private images are requested and before anything
    // is printed.
    if (!listed) {
      return Fail(cmdline::NewExitError(
          T("Failed to list public images.") + "\n" + listed.error().message(), 2));
    }
    // The result is local to this block, so its images are moved out instead of copied.
    public_images = std::move(*listed);
  }
  if (!only_public) {
    // If this request fails, the public images already fetched are dropped and no partial table
    // appears.
    auto listed = ImageManager.ListPrivateImages(name);
    if (!listed) {
      return Fail(cmdline::NewExitError(
          T("Failed to list private images.") + "\n" + listed.error().message(), 2));
    }
    private_images = std::move(*listed);
  }
  auto table = UI.Table({T("id"), T("name"), T("type"), T("visibility"), T("account")});
  // The visibility comes from the list an image was found in, not from the image's own flag, so
  // the caller passes the word in.
  auto add = [&](const managers::Image& image, const std::string& visibility) {
    // A missing type gives an empty cell here, whereas the detail command shows a dash.
    table->Add({cells::FormatIntPointer(image.Id), cells::FormatStringPointer(image.Name),
                image.ImageType ? cells::FormatStringPointer(image.ImageType->Name) : "",
                visibility, cells::FormatIntPointer(image.AccountId)});
  };
  // Translated once, outside the loops, rather than again for every row.
  std::string public_word = T("Public");
  std::string private_word = T("Private");
  for (const auto& image : public_images) add(image, public_word);
  for (const auto& image : private_images) add(image, private_word);
  // Print also runs when no image matched.
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::image
