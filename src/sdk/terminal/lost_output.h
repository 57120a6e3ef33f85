// The end of a run whose standard output did not take all that it was given; the rule is at
// the top of lost_output.cpp.
#pragma once

namespace zt::sdk::terminal {

// The exit code of a run that would end with `code`, once its standard output is flushed:
// `code`, or 1 after the one line on the standard error that says why the output was lost.
int ExitCodeAfterOutput(int code);

}  // namespace zt::sdk::terminal
