/*
 * Turns the image template operations into requests on two API services. Work on one template by
 * its id and the list of public templates go through the template group service, while the private
 * templates are read as a relation of the account. Reads return the service's result as it comes.
 * An edit can take two requests, so it reports a list of outcomes instead of a single status.
 */
#include "infra_plugin/managers/image_manager.h"

#include "infra_api/datatypes/records/Provisioning_Version1_Transaction.h"
#include "infra_api/filter/filter.h"
#include "infra_api/services/account.h"
#include "infra_api/services/virtual.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::managers {
namespace {

namespace services = infra_api::services;
namespace filter = infra_api::filter;
using i18n::T;

constexpr std::string_view kImageMask =
    "id,globalIdentifier,name,datacenter.name,status.name,transaction.transactionStatus.name,"
    "accountId,publicFlag,imageType,flexImageFlag,note,createDate,blockDevicesDiskSpaceTotal,"
    "children[blockDevicesDiskSpaceTotal,datacenter.name]";
// Images from the two list methods are requested with just these four fields; a caller that needs
// status, size or datacenter has to read the image with GetImage.
constexpr std::string_view kListMask = "id, name, imageType, accountId";

class imageManager final : public ImageManager {
 public:
  explicit imageManager(infra_api::session::Session& session)
      : ImageService(services::GetVirtualGuestBlockDeviceTemplateGroupService(session)),
        AccountService(services::GetAccountService(session)) {}

  Status DeleteImage(std::int64_t id) override {
    auto deleted = ImageService.Id(id).DeleteObject();
    if (!deleted) return Fail(deleted.error());
    return {};
  }

  // Name and note share one request, the tag has its own. Success adds one entry per changed text,
  // but a failed first request adds a single entry for both: name "a" and note "b" give two true
  // entries or one false one. With all three texts empty nothing is sent and the results stay
  // empty.
  EditResults EditImage(std::int64_t id, const std::string& name, const std::string& note,
                        const std::string& tag) override {
    EditResults results;
    i18n::Fields fields{{"ID", id}};
    auto add = [&](bool ok, std::string message) {
      results.Succeeded.push_back(ok);
      results.Messages.push_back(std::move(message));
    };
    if (!name.empty() || !note.empty()) {
      // Only the texts given are set, so an empty one is left out of the request and can't be used
      // to clear a name or note.
      Image changes;
      if (!name.empty()) changes.Name = name;
      if (!note.empty()) changes.Note = note;
      auto edited = ImageService.Id(id).EditObject(changes);
      if (!edited) {
        add(false,
            edited.error().message() + "\n" + T("Failed to update the image {{.ID}}.", fields));
      } else {
        if (!name.empty()) add(true, T("The name of the image {{.ID}} is updated.", fields));
        if (!note.empty()) add(true, T("The note of the image {{.ID}} is updated.", fields));
      }
    }
    // Runs even when the edit above failed, so the results can hold a failure followed by a
    // success.
    if (!tag.empty()) {
      auto tagged = ImageService.Id(id).SetTags(tag);
      if (!tagged) {
        add(false, tagged.error().message() + "\n" +
                       T("Failed to update the tag of the image {{.ID}}.", fields));
      } else {
        add(true, T("The tag of the image {{.ID}} is updated.", fields));
      }
    }
    return results;
  }

  Result<Image> GetImage(std::int64_t id) override {
    return ImageService.Id(id).Mask(kImageMask).GetObject();
  }

  Result<std::vector<Image>> ListPrivateImages(const std::string& name) override {
    auto account = AccountService.Mask(kListMask);
    if (!name.empty()) {
      // The request starts at the account, so the path names the relation first; ListPublicImages
      // asks the template service itself and filters on plain "name".
      account = account.Filter(
          filter::Build(filter::Path("privateBlockDeviceTemplateGroups.name").Eq(name)));
    }
    return account.GetPrivateBlockDeviceTemplateGroups();
  }

  Result<std::vector<Image>> ListPublicImages(const std::string& name) override {
    auto images = ImageService.Mask(kListMask);
    if (!name.empty()) images = images.Filter(filter::Build(filter::Path("name").Eq(name)));
    return images.GetPublicImages();
  }

  services::Virtual_Guest_Block_Device_Template_Group ImageService;
  services::Account AccountService;
};

}  // namespace

std::unique_ptr<ImageManager> NewImageManager(infra_api::session::Session& session) {
  return std::make_unique<imageManager>(session);
}

}  // namespace zt::infra_plugin::managers
