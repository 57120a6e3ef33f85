// The rows of "sk cdn", in table order ("order" before "options"): the synopsis alone, no
// examples.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace cdn_rows {

using enum FlagKind;

// An array of one, since a row takes its flags as a list. The "cancel", "origin-remove" and
// "purge" rows share it, so a flag added here shows up on all three.
constexpr FlagRow kForceOnly[] = {kForceFlag};

constexpr FlagRow kListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id, name, type, created"},
    {kInt64, "order", "Filter by order ID"},
};

// Each name holds a one-letter and a long spelling in one string, joined by a comma without a
// space.
constexpr FlagRow kOrderFlags[] = {
    {kInt64, "b,bandwidth", "CDN bandwidth, 'Pay as You Go' price will be used if not specified"},
    {kInt64, "s,storage", "CDN storage, 'Pay as You Go' price will be used if not specified"},
    kForceFlag,
};

constexpr FlagRow kOriginAddFlags[] = {
    {kString, "t,type", "The media type for this mapping (http, flash, wm, ...), default is: http"},
    {kString, "c,cname", " An optional CNAME to attach to the mapping"},
};

// The last field takes flag arrays of different lengths, and {} marks a command without flags.
// Usage texts keep "${COMMAND_NAME}" literally; nothing in these rows fills it in. Positional
// arguments such as ACCOUNT_ID appear only in the usage text, so a changed argument list means
// editing that string by hand.
constexpr CommandRow kRows[] = {
    {"cancel", "Cancel a CDN account", "${COMMAND_NAME} sk cdn cancel ACCOUNT_ID [OPTIONS]",
     kForceOnly},
    {"detail", "Detail a CDN Account", "${COMMAND_NAME} sk cdn detail ACCOUNT_ID", {}},
    {"list", "List all CDN accounts", "${COMMAND_NAME} sk cdn list [OPTIONS]", kListFlags},
    {"load", "Cache one or more files on all edge nodes",
     "${COMMAND_NAME} sk cdn load ACCOUNT_ID CONTENT_URL [CONTENT_URL...]", {}},
    {"order", "Order a CDN account", "${COMMAND_NAME} sk cdn order [OPTIONS]", kOrderFlags},
    {"options", "Bandwidth and storage options for ordering CDN account",
     "${COMMAND_NAME} sk cdn options", {}},
    {"origin-add", "Create an origin pull mapping",
     "${COMMAND_NAME} sk cdn origin-add ACCOUNT_ID CONTENT_URL [OPTIONS]", kOriginAddFlags},
    {"origin-list", "List origin pull mappings", "${COMMAND_NAME} sk cdn origin-list ACCOUNT_ID",
     {}},
    {"origin-remove", "Remove an origin pull mapping",
     "${COMMAND_NAME} sk cdn origin-remove ACCOUNT_ID ORIGIN_ID [OPTIONS]", kForceOnly},
    {"purge", "Purge cached files from all edge nodes",
     "${COMMAND_NAME} sk cdn purge ACCOUNT_ID CONTENT_URL [CONTENT_URL...] [OPTIONS]", kForceOnly},
};

}  // namespace cdn_rows

// The span points at a constexpr array with static storage, so it stays valid for the whole run
// and callers need not copy the rows.
std::span<const CommandRow> CdnCommands() { return cdn_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
