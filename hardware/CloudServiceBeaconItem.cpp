/*
 * Instantiates the JSON codecs for one configured beacon UUID entry and a list.
 */
#include "hardware/CloudServiceBeaconItem.h"

#include "platform/json/Json.h"

template struct Zorva::JsonCodec<quav::hardware::mobile::CloudServiceBeaconItem>;
template struct Zorva::JsonCodec<std::vector<quav::hardware::mobile::CloudServiceBeaconItem>>;
