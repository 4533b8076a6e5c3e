#pragma once
// Several QtTest classes in one executable: each test file registers its class with
// APP_TEST_CLASS(Name); the executable's main (APP_TEST_MAIN()) runs them all and fails if any fails.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtTest/QtTest>
#include <functional>
#include <vector>

namespace apptest {
struct Registry {
    static std::vector<std::pair<const char*, std::function<int(int, char**)>>>& entries()
    {
        static std::vector<std::pair<const char*, std::function<int(int, char**)>>> list;
        return list;
    }
};
struct Registrar {
    Registrar(const char* name, std::function<int(int, char**)> run) { Registry::entries().emplace_back(name, std::move(run)); }
};
// Runs every registered class; "-class Name" (first arguments) runs one only.
int runAll(int argc, char** argv);
}  // namespace apptest

#define APP_TEST_CLASS(ClassName)                                                           \
    static apptest::Registrar ClassName##_registrar(#ClassName, [](int argc, char** argv) { \
        ClassName test;                                                                     \
        return QTest::qExec(&test, argc, argv);                                             \
    });

// Use in exactly one file of a test executable. GUI: a QGuiApplication (Quick, fonts).
#define APP_TEST_MAIN()                     \
    int main(int argc, char** argv)         \
    {                                       \
        QGuiApplication app(argc, argv);    \
        return apptest::runAll(argc, argv); \
    }
