// The new files being written, removed when the program is interrupted before it could finish
// them: on SIGINT, SIGTERM and SIGHUP, or on Windows the console's Ctrl-C, Ctrl-Break and close
// events, the program removes them and then ends as the signal or event would have ended it.
#pragma once

#include <string>

namespace host {
namespace files {

// Installs the handlers; the program calls it once, at its start. A signal the program was
// started with ignored (SIGHUP under nohup) stays ignored.
void RemovePartialFilesOnInterrupt();

// Names a file to remove on interruption until it is forgotten. Returns a slot for
// ForgetPartialFile; -1 when the name is too long or every slot is taken, and then the file is
// not removed on interruption.
int RememberPartialFile(const std::string& name);
void ForgetPartialFile(int slot);

}  // namespace files
}  // namespace host
