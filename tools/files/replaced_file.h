// A new file written beside the one it replaces: it takes the target's name only once it is
// complete, so a reader never sees a partial file and a failed or interrupted write leaves
// nothing behind.
#pragma once

#include <string>

namespace host {
namespace files {

class ReplacedFile {
  public:
    // Creates an empty file of a fresh name in the target's folder; throws when it cannot.
    explicit ReplacedFile(const std::string& target);
    // Removes the new file unless Commit succeeded.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // The name to write to, and the name it takes.
    const std::string& Name() const { return name; }
    const std::string& Target() const { return target; }
    // Another name for the complete file, in the same folder: the default output's extension
    // follows the depth of the input, known once the input is read.
    void Retarget(const std::string& sameFolder) { target = sameFolder; }
    // Gives the complete file the target's name, replacing any file of that name.
    void Commit();

  private:
    std::string target;
    std::string name;
    int interruptSlot = -1;  // see partial_files.h
    bool committed = false;
};

}  // namespace files
}  // namespace host
