// The rows of "sk security", in table order: the SSH keys first, then the certificates. "-f"
// means the input file, the output file or the force switch, by row.
#include "infra_plugin/metadata/rows.h"

namespace zt::infra_plugin::metadata {
namespace security_rows {

using enum FlagKind;

// Used by sshkey-remove and cert-remove. In "sshkey-remove 12345678 -f" the letter is a bare
// switch, whereas sshkey-add and sshkey-print expect a file name after it.
constexpr FlagRow kForceOnly[] = {kForceFlag};

// The key can come from a file with -f or as text with -k. The rows do not say which one counts
// when both are given. No force switch could be added here under its usual letter, since f is
// taken.
constexpr FlagRow kKeyAddFlags[] = {
    {kString, "f,in-file", "The id_rsa.pub file to import for this key"},
    {kString, "k,key", "The actual SSH key"},
    {kString, "note", "Extra note that will be associated with key"},
};

// The label is a flag here because it is being changed; in sshkey-add it is the argument LABEL,
// and the argument of this command is the key's identifier.
constexpr FlagRow kKeyEditFlags[] = {
    {kString, "label", "The new label for the key"},
    {kString, "note", "New notes for the key"},
};

// The sortable columns are listed in the help alone. Any string passes the kind kString, so the
// names have to match what the list command accepts.
constexpr FlagRow kKeyListFlags[] = {
    {kString, "sortby", "Column to sort by, options are: id,label,fingerprint,note"},
};

// The f in this list names a file to write, the reverse of kKeyAddFlags, where it names one to
// read.
constexpr FlagRow kKeyPrintFlags[] = {
    {kString, "f,out-file", "The public SSH key will be written to this file"},
};

// cert-add and cert-edit take the same five.
constexpr FlagRow kCertificateFlags[] = {
    {kString, "crt", "Certificate file"},
    {kString, "csr", "Certificate Signing Request file"},
    {kString, "icc", "Intermediate Certificate file"},
    {kString, "key", "Private Key file"},
    {kString, "notes", "Additional notes"},
};

// "Default is: all" is text: MakeFlag sets no default in the record, so an absent --status has to
// be treated as all by the code that reads it. The column names differ from those for SSH keys,
// which is why --sortby is not shared between the two lists.
constexpr FlagRow kCertListFlags[] = {
    {kString, "status",
     "Show certificates with this status, default is: all, options are: all,valid,expired"},
    {kString, "sortby", "Column to sort by, options are: id,common_name,days_until_expire,note"},
};

// Each usage has a line holding a single tab before EXAMPLE. The whole string goes to i18n::T, so
// dropping that tab would make it a different text to look up. The examples use the flags and
// values listed above: "--status valid --sortby days_until_expire" takes one word from each help
// text in kCertListFlags, and both must change together. cert-download has no flags; its usage
// promises four files in the current directory, so the user cannot choose another place through an
// option.
constexpr CommandRow kRows[] = {
    {"sshkey-add", "Add a new SSH key",
     "${COMMAND_NAME} sk security sshkey-add LABEL [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security sshkey-add my_key -f ~/.ssh/id_rsa.pub --note mykey\n"
     "   This command adds the SSH key of file ~/.ssh/id_rsa.pub under the label \"my_key\" "
     "with the note \"mykey\".",
     kKeyAddFlags},
    {"sshkey-edit", "Edit an SSH key",
     "${COMMAND_NAME} sk security sshkey-edit IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security sshkey-edit 12345678 --label Zantrel --note testing\n"
     "   This command updates the SSH key with ID 12345678 and sets label to \"Zantrel\" and "
     "note to \"testing\".",
     kKeyEditFlags},
    {"sshkey-list", "List SSH keys on your account",
     "${COMMAND_NAME} sk security sshkey-list [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security sshkey-list --sortby label\n"
     "   This command lists all SSH keys on current account and sorts them by label.",
     kKeyListFlags},
    {"sshkey-print", "Prints out an SSH key to the screen",
     "${COMMAND_NAME} sk security sshkey-print IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security sshkey-print 12345678 -f ~/mykey.pub\n"
     "   This command shows the ID, label and notes of SSH key with ID 12345678 and writes "
     "its public key to file ~/mykey.pub.",
     kKeyPrintFlags},
    {"sshkey-remove", "Permanently removes an SSH key",
     "${COMMAND_NAME} sk security sshkey-remove IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security sshkey-remove 12345678 -f\n"
     "   This command removes the SSH key with ID 12345678 without asking for confirmation.",
     kForceOnly},
    {"cert-add", "Add and upload SSL certificate details",
     "${COMMAND_NAME} sk security cert-add [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security cert-add --crt ~/example.com.crt --key ~/example.com.key\n"
     "   This command adds certificate file: ~/example.com.crt and private key file: "
     "~/example.com.key for domain example.com.",
     kCertificateFlags},
    {"cert-edit", "Edit SSL certificate",
     "${COMMAND_NAME} sk security cert-edit IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security cert-edit 12345678 --key ~/example.com.key\n"
     "   This command edits certificate with ID 12345678 and updates its private key with file: "
     "~/example.com.key.",
     kCertificateFlags},
    {"cert-download", "Download SSL certificate and key files",
     "${COMMAND_NAME} sk security cert-download IDENTIFIER\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security cert-download 12345678\n"
     "   This command downloads four files to the current directory for certificate with ID "
     "12345678: certificate, certificate signing request, intermediate certificate and "
     "private key.",
     {}},
    {"cert-list", "List SSL certificates on your account",
     "${COMMAND_NAME} sk security cert-list [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security cert-list --status valid --sortby days_until_expire\n"
     "   This command lists all valid certificates on current account and sorts them by "
     "validity days.",
     kCertListFlags},
    {"cert-remove", "Remove SSL certificate",
     "${COMMAND_NAME} sk security cert-remove IDENTIFIER [OPTIONS]\n\t\nEXAMPLE:\n"
     "   ${COMMAND_NAME} sk security cert-remove 12345678\n"
     "   This command removes certificate with ID 12345678.",
     kForceOnly},
};

}  // namespace security_rows

// The backing array is constant and exists for the whole run, so the span can be kept and read
// again at any time.
std::span<const CommandRow> SecurityCommands() { return security_rows::kRows; }

}  // namespace zt::infra_plugin::metadata
