#pragma once
// The pictures built into the program (":/..."), registered by init().
namespace resources {
void init();
}
