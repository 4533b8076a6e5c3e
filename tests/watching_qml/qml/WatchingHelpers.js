.pragma library
// Finding items of a page as a user sees them: by objectName or by text, visible ones only.
function among(kids, item) {
    for (let i = 0; i < kids.length; ++i)
        if (kids[i] === item)
            return true
    return false
}
function find(item, objectName) {
    if (!item || item.visible === false)
        return null
    if (item.objectName === objectName)
        return item
    const kids = item.children || []
    for (let i = 0; i < kids.length; ++i) {
        const hit = find(kids[i], objectName)
        if (hit)
            return hit
    }
    return item.contentItem && !among(kids, item.contentItem) ? find(item.contentItem, objectName) : null
}
function findText(item, text) {
    if (!item || item.visible === false)
        return null
    if (item.text === text)
        return item
    const kids = item.children || []
    for (let i = 0; i < kids.length; ++i) {
        const hit = findText(kids[i], text)
        if (hit)
            return hit
    }
    return item.contentItem && !among(kids, item.contentItem) ? findText(item.contentItem, text) : null
}
