/*
 * Instantiates the JSON codecs for one beacon and for a list.
 */
#include "hardware/BeaconItem.h"

#include "platform/json/Json.h"

template struct Zorva::JsonCodec<quav::hardware::mobile::BeaconItem>;
template struct Zorva::JsonCodec<std::vector<quav::hardware::mobile::BeaconItem>>;
