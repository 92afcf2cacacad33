// The host's model-document commands: a small model made with the model's
// own calls, saved, loaded, described and read back.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CQzManage;

namespace qzhost {

// qzhost model new OUT | load IN [OUT] | info IN | export IN OUT.qzx |
// import BASE IN.qzx OUT
int RunModel(const std::vector<std::string>& args);
// Makes the two-bay frame and saves it to the path; 0 on success.
int NewModelDocument(const std::string& path);
// Loads the document, prints its load report and, with a second path,
// saves it there; 0 on success.
int LoadModelDocument(const std::string& path, const std::string& outPath);
// Writes the document at path as a .qzx file; 0 on success.
int ExportModelDocument(const std::string& path, const std::string& qzxPath);
// Imports the .qzx file into the document at basePath (tree paths under the
// file's name) and saves the result to outPath; 0 on success.
int ImportModelDocument(const std::string& basePath, const std::string& qzxPath, const std::string& outPath);
// The document read from the path (without catalogue, fonts or style
// files); null, with a message on standard error, when it cannot be read.
std::unique_ptr<CQzManage> ReadModelDocument(const std::string& path);
// Saves the model to the path; false, silently, when it cannot be written.
bool WriteModelDocument(CQzManage& model, const std::string& path);

}  // namespace qzhost
