// Text from outside (a server's error description, a name from a reply) made safe to show
// on a terminal: control characters would otherwise let a server clear the screen, set
// the window title or hide what follows. Data written for programs (JSON output,
// configuration files) keeps its bytes and does not go through here.
#pragma once

#include <string>
#include <string_view>

namespace zt::sdk::terminal {

// Every control character except line feed and tab written as a visible escape: C0 bytes
// and DEL as "\x1b", C1 characters (U+0080 to U+009F in UTF-8) as "\u009b", and every byte
// that is not part of well-formed UTF-8 as "\x9b".
std::string EscapeControlCharacters(std::string_view text);

// The same, then the colours this program made (sdk/terminal/color.h) turned into colour
// sequences: for whole messages that carry our colours around outside text. Every raw ESC
// is outside text, even one that looks like a colour, so only ours colour the terminal.
std::string EscapeControlCharactersKeepingColors(std::string_view text);

// Only the C0 controls other than line feed and tab, then our colours resolved: for text
// that may be data for programs, such as JSON output, whose bytes this never changes (JSON
// text holds no raw C0 control).
std::string EscapeC0ControlsKeepingColors(std::string_view text);

}  // namespace zt::sdk::terminal
