/*
 * Sets both overrides together from one test of the brand, so the configuration file and
 * application name match; any brand but sister gets the Ravnor pair.
 */
#include "BrandBuild.h"

#include "app/BuildSettings.h"
#include "platform/Bundle.h"

namespace sim {

void applyBrandBuild(platform::Bundle& bundle, Brand brand) {
    const bool sister = brand == Brand::sister;
    bundle.setInfoDictionaryOverride(BuildSettings::configFilename, sister ? "VeskoConfig" : "RavnorConfig");
    bundle.setInfoDictionaryOverride(BuildSettings::ravnorApp, sister ? "VeskoApp" : "RavnorApp");
}

}  // namespace sim
