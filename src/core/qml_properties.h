#pragma once
// One line declares a property QML reads together with its getter: the type, the name, the signal
// that tells QML it changed and what the getter returns. moc reads this header and expands the
// macros, so the meta-object, the type registration and qmllint see the same property as one
// written out by hand. Each macro leaves the class in its private section, as Q_OBJECT does:
// write them straight after Q_OBJECT / QML_ELEMENT, before the first access label.
//
// A type holding a comma (QMap<K, V>) goes through a using-alias first.

// A property with a NOTIFY signal whose getter returns `value`.
#define READ_PROPERTY(Type, name, notify, value)  \
    Q_PROPERTY(Type name READ name NOTIFY notify) \
public:                                           \
    Type name() const { return value; }           \
                                                  \
private:

// A property that never changes for the object's life.
#define CONSTANT_PROPERTY(Type, name, value) \
    Q_PROPERTY(Type name READ name CONSTANT) \
public:                                      \
    Type name() const { return value; }      \
                                             \
private:

// A property QML also writes: the setter is declared by hand (it validates, emits, saves).
#define WRITE_PROPERTY(Type, name, setter, notify, value)      \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY notify) \
public:                                                        \
    Type name() const { return value; }                        \
                                                               \
private:

// A property QML writes whose setter does no more than store a different value and emit `notify`.
#define VALUE_PROPERTY(Type, name, setter, notify, member)     \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY notify) \
public:                                                        \
    Type name() const { return member; }                       \
    void setter(Type const& value)                             \
    {                                                          \
        if (member == value)                                   \
            return;                                            \
        member = value;                                        \
        emit notify();                                         \
    }                                                          \
                                                               \
private:

// A property whose getter is defined in the source file (it computes).
#define COMPUTED_PROPERTY(Type, name, notify)     \
    Q_PROPERTY(Type name READ name NOTIFY notify) \
public:                                           \
    Type name() const;                            \
                                                  \
private:
