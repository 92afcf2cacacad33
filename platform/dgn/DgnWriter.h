// The encoding of new elements and of a new file's control block in the
// version 7 3D form.
#pragma once

#include <vector>

namespace dgn {
class IDgnFile;
class IElement;
}  // namespace dgn

namespace qz {

// Appends the element with its components, as the file holds them, to out.
// Throws CDgnException for data that cannot be encoded.
void AppendDgnElement(std::vector<unsigned char>& out, const dgn::IElement& element);
// Encodes the element without keeping the bytes: throws what saving would.
void CheckDgnElement(const dgn::IElement& element);
// The 1536-byte control block of the file: units, 3D flag, global origin.
std::vector<unsigned char> DgnControlBlock(const dgn::IDgnFile& file);

}  // namespace qz
