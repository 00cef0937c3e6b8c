# Deployment settings: the values a packager sets for one build (data folder,
# server origin, secret-store service, update checks, notification self-tests,
# bundle identifier). Each key has a type (absent, string, bool, integer) and a
# value, so "absent", "empty" and "not a boolean" stay distinct.
include(${CMAKE_CURRENT_LIST_DIR}/DeploymentEntry.cmake)

function(tavlo_deployment_key key default_type default_value)
  set(TAVLO_DEPLOY_${key}_TYPE "${default_type}" CACHE STRING "Type of deployment key ${key}: absent, string, bool or integer")
  set_property(CACHE TAVLO_DEPLOY_${key}_TYPE PROPERTY STRINGS absent string bool integer)
  set(TAVLO_DEPLOY_${key} "${default_value}" CACHE STRING "Value of deployment key ${key}")
  tavlo_deployment_entry(entry "${key}" "${TAVLO_DEPLOY_${key}_TYPE}" "${TAVLO_DEPLOY_${key}}")
  set_property(GLOBAL APPEND PROPERTY TAVLO_DEPLOYMENT_ENTRIES "    ${entry},")
endfunction()

tavlo_deployment_key(CFBundleIdentifier string "com.domren.tavlo")
tavlo_deployment_key(CFBundleShortVersionString string "${PROJECT_VERSION}")
# The build number shown after the version; none unless a packager sets it.
tavlo_deployment_key(CFBundleVersion absent "")
tavlo_deployment_key(MokuDataDirectory absent "")
tavlo_deployment_key(MokuAPIURL absent "")
# The realtime voice service: wss, or ws to this machine only.
tavlo_deployment_key(MokuRealtimeURL string "wss://api.openai.com")
tavlo_deployment_key(MokuKeychainService absent "")
tavlo_deployment_key(MokuUpdatesEnabled absent "")
tavlo_deployment_key(MokuNotificationTests absent "")
# The maker's support address on the general settings page.
tavlo_deployment_key(ZiboSupportEmail string "destek@domren.com")
# The weather service's two hosts (geocoding and forecast), as origins.
tavlo_deployment_key(ZiboWeatherGeocodingURL string "https://geocoding-api.open-meteo.com")
tavlo_deployment_key(ZiboWeatherForecastURL string "https://api.open-meteo.com")

get_property(TAVLO_DEPLOYMENT_ENTRIES GLOBAL PROPERTY TAVLO_DEPLOYMENT_ENTRIES)
list(JOIN TAVLO_DEPLOYMENT_ENTRIES "\n" TAVLO_DEPLOYMENT_ENTRIES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/DeploymentValues.h.in
               ${CMAKE_BINARY_DIR}/generated/base/DeploymentValues.h @ONLY)
