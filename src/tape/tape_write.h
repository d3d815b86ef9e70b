// Writing a tape image to its file, keeping the previous file safe.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Copies an existing fileName to fileName + ".bak" (replacing an older
// backup), then replaces fileName with image. The new content is written to a
// temporary file beside the target and renamed over it, so the target holds
// either its previous or its new content at every moment. A target that is a
// symbolic link is written through: the file it points to is replaced.
// Throws EInOutError "Error writing the backup file" when the backup cannot be
// made (nothing was written), or "Error writing the file " + fileName.
void WriteTapeImageFile(const std::string& fileName, std::span<const uint8_t> image);
