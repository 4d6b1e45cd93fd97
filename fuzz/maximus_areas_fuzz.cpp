// The maximus area file: any bytes give a usable area table.
#include "area_table_check.hpp"
#include "core/area_loaders.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = quorbel::fuzz::asBytes(data, size);
    quorbel::fuzz::checkAreaTable(quorbel::parseMaximusAreas(bytes));
    return 0;
}
