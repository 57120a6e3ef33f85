// The rows of "sk image", in table order. The flags' help stays English in every locale.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace image_rows {

using enum FlagKind;

// The closing false keeps MakeFlag from calling i18n::T on these texts. It covers the flags only:
// BuildRow still translates the command's own description and usage. --tag is one kString, so
// several tags would have to share a single value.
constexpr FlagRow kEditFlags[] = {
    {kString, "name", "Name of the image", false},
    {kString, "note", "Additional note for the image", false},
    {kString, "tag", "Tags for the image", false},
};

constexpr FlagRow kListFlags[] = {
    {kString, "name", "Filter on image name", false},
    {kBool, "public", "Display only public images", false},
    {kBool, "private", "Display only private images", false},
};

// delete and detail take an identifier and no flags. The examples spell out flag names, so
// renaming one in kEditFlags or kListFlags means changing the usage here as well: "edit 12345678
// --name ubuntu16" relies on the row "name".
constexpr CommandRow kRows[] = {
    {"delete", "Delete an image ",
     "${COMMAND_NAME} sk image delete IDENTIFIER\n\nEXAMPLE: \n"
     "   ${COMMAND_NAME} sk image delete 12345678\n"
     "   This command deletes image with ID 12345678.",
     {}},
    {"detail", "Get details for an image",
     "${COMMAND_NAME} sk image detail IDENTIFIER\n\nEXAMPLE: \n"
     "   ${COMMAND_NAME} sk image detail 12345678\n"
     "   This command displays details of image with ID 12345678.",
     {}},
    {"edit", "Edit details of an image",
     "${COMMAND_NAME} sk image edit IDENTIFIER [OPTIONS]\n\nEXAMPLE: \n"
     "   ${COMMAND_NAME} sk image edit 12345678 --name ubuntu16 --note testing --tag staging\n"
     "   This command edits image with ID 12345678 and sets its name to ubuntu16, its note to "
     "testing and its tag to staging.",
     kEditFlags},
    {"list", "List all images on your account",
     "${COMMAND_NAME} sk image list [OPTIONS]\n\nEXAMPLE: \n"
     "   ${COMMAND_NAME} sk image list --public\n"
     "   This command lists all public images on current account.",
     kListFlags},
};

}  // namespace image_rows

// Gives a view of the table, not a copy; nothing is translated until a row goes through BuildRow.
std::span<const CommandRow> ImageCommands() { return image_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
