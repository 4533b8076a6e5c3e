# Shared compile settings. Debug builds without optimisation keep CI's clean build short.
function(app_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
  if(MSVC)
    target_compile_options(${target} PRIVATE /W3 /utf-8 /await:strict)
  endif()
endfunction()

# Precompiled headers for the heavy Qt and library headers, shared by the app libraries and tests.
set(APP_PCH_HEADERS
  <QtCore/QtCore>
  <QtNetwork/QtNetwork>
  <QtQml/QtQml>
  <QCoro/QCoroTask>
  <nlohmann/json.hpp>)
