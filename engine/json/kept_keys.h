// Keys a reader did not know, kept so that writing the record again loses nothing: a text written by a newer
// version of the program keeps its newer keys through a run of an older one.
#pragma once

#include "engine/json/parse.h"

namespace engine::json {

// The keys of stored that written lacks, as a tree of objects: a key of both whose values are objects in
// both gives the keys of those objects that written lacks. Lists are not looked into.
Json KeysNotIn(const Json& stored, const Json& written);

// Adds the kept keys that out lacks, after its own, and the kept keys of objects out has too.
void AddKeptKeys(Json& out, const Json& kept);

}  // namespace engine::json
